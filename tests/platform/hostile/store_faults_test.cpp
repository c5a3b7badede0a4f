// Store faults that are not damage: a read-only file, a read-only folder, a full disk. Each keeps the
// file where it is with every value, the game reads them and plays on in memory, and the log says so
// once. Permissions stop nothing for root, so the failures also come through a VFS that fails on
// demand, the seam the store offers for this.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "e2e/run_binary.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// The fault is looked up inside the VFS callbacks at each call, so a test can switch it on while a
// store is already open and the very next write meets it.
enum class Fault { None, ReadOnlyFile, ReadOnlyFolder, FullDisk };
Fault g_fault = Fault::None;

// A VFS over the default one that fails the way the fault in g_fault would.
struct FaultyFile {
    // Must stay the first member: SQLite only knows a pointer to this part, and Real() casts that
    // pointer back to the whole struct.
    sqlite3_file base;
    // Points into the same allocation, just behind this struct, so it is never freed on its own.
    sqlite3_file* real;
};
sqlite3_vfs* g_real = nullptr;
sqlite3_io_methods g_methods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->real;
}
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
// A full disk refuses before the real file is touched, so the bytes already there stay as they
// were. Reads are still passed on, which lets the store load its values under this fault.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (g_fault == Fault::FullDisk) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) {
    if (g_fault == Fault::FullDisk) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
}
int Lock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int CheckLock(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int Control(sqlite3_file* f, int op, void* a) {
    return Real(f)->pMethods->xFileControl(Real(f), op, a);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Device(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    // The index beside the file can be neither made in a read-only folder nor grown on a full disk.
    if (g_fault == Fault::ReadOnlyFolder || g_fault == Fault::FullDisk) return SQLITE_IOERR_SHMOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) {
    return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int d) {
    return Real(f)->pMethods->xShmUnmap(Real(f), d);
}
// Fetch and Unfetch must go to the same real file, because a page pointer handed out by one is
// given back through the other.
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

// Opens the real file behind the wrapper and passes its result code on. Of the faults, only the
// two read-only ones act here; a full disk still lets every file open and fails at the first
// write, truncation or shared memory mapping.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultyFile*>(file);
    // SQLite allocates szOsFile bytes for each file, which FaultyVfs() sets to the wrapper plus
    // the real file, so the address just past the wrapper is room for the real one.
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Clearing it first
    // keeps the early return below from leading to a close of a real file that was never opened.
    ff->base.pMethods = nullptr;
    const bool main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // Only files that would have to be created beside the database fail; the database itself
    // already exists and still opens.
    if (g_fault == Fault::ReadOnlyFolder && !main && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
    // The open succeeds with fewer rights instead of failing: read-write with create becomes plain
    // read-only, and SQLite learns of it through the flags handed back in outFlags.
    if (g_fault == Fault::ReadOnlyFile && main && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int out = 0;
    const int rc = g_real->xOpen(g_real, name, ff->real, flags, &out);
    if (outFlags) *outFlags = out;
    // Follows the real file rather than rc, so SQLite closes the wrapper exactly when the real
    // file needs closing.
    if (ff->real->pMethods) ff->base.pMethods = &g_methods;
    return rc;
}

// Registers the VFS on the first call only, through the static initializer, and returns the name
// to give to SetVfs. It also fills g_real and g_methods, which Open and the file methods rely on.
const char* FaultyVfs() {
    static const char* name = [] {
        g_real = sqlite3_vfs_find(nullptr);
        // A copy, so whatever is not replaced below, such as deleting files or telling the time,
        // works as in the default VFS. It is static because SQLite keeps the pointer after
        // registration.
        static sqlite3_vfs vfs = *g_real;
        vfs.zName = "qw_faulty";
        vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
        vfs.xOpen = Open;
        vfs.pNext = nullptr;
        // The order is that of the fields in sqlite3_io_methods. The leading 3 is the interface
        // version: SQLite uses the shared memory methods from version 2 on, and Fetch and Unfetch
        // from version 3.
        g_methods = sqlite3_io_methods{3,       Close,      Read,      Write,   Truncate,   Sync,   FileSize,
                                       Lock,    Unlock,     CheckLock, Control, SectorSize, Device, ShmMap,
                                       ShmLock, ShmBarrier, ShmUnmap,  Fetch,   Unfetch};
        // The 0 keeps the default VFS the default, so a store that never calls SetVfs is not
        // affected by g_fault.
        sqlite3_vfs_register(&vfs, 0);
        return "qw_faulty";
    }();
    return name;
}

class StoreFaults : public ::testing::Test {
  protected:
    // Writes the three values that ExpectKeptAndReadable looks for. The store is local, so it is
    // gone before a test opens the same file.
    void SetUp() override {
        Debug::Clear();
        g_fault = Fault::None;
        file_ = dir_.path() / "quarnwick" / "prefs.sqlite";
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("ppCarrots", 312);
        store.SetInt("ppHighScore", 1500);
        store.SetString("ppLastDay", "2024-03-01");
    }
    // Also called by hand between the cases of the first test, so it has to stay harmless when run
    // twice.
    void TearDown() override {
        g_fault = Fault::None;
        ::chmod(file_.c_str(), 0644);
        ::chmod(file_.parent_path().c_str(), 0755);
    }
    // Whether permissions stop this process (they do not stop root).
    bool PermissionsHold() const { return ::geteuid() != 0; }

    // The values must be the ones from SetUp, and the file must not have been set aside as
    // damaged: the store reports no such move, and no name in the folder contains "corrupt".
    void ExpectKeptAndReadable(PreferencesStore& store) {
        EXPECT_EQ(store.GetInt("ppCarrots"), 312);
        EXPECT_EQ(store.GetInt("ppHighScore"), 1500);
        EXPECT_EQ(store.GetString("ppLastDay"), "2024-03-01");
        EXPECT_TRUE(store.MovedAsideTo().empty());
        for (const auto& e : fs::directory_iterator(file_.parent_path()))
            EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    }

    TempDir dir_;
    fs::path file_;
};

TEST_F(StoreFaults, AnIntactStoreThatCannotBeWrittenIsReadKeptAndPlayedOnInMemory) {
    struct Case {
        const char* name;
        Fault fault;
        int fileMode, folderMode;  // used where permissions hold
    };
    // The modes of the full disk case are never applied, since no permission can imitate it; that
    // case goes through the VFS for every user.
    const Case cases[] = {
        {"read-only file", Fault::ReadOnlyFile, 0444, 0755},
        {"read-only folder", Fault::ReadOnlyFolder, 0644, 0555},
        {"full disk", Fault::FullDisk, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::Clear();
        PreferencesStore store;
        // Real permissions are used where they bind, the VFS otherwise. Either way the fault is in
        // place before the store opens the file.
        if (c.fault != Fault::FullDisk && PermissionsHold()) {
            ::chmod(file_.c_str(), static_cast<mode_t>(c.fileMode));
            ::chmod(file_.parent_path().c_str(), static_cast<mode_t>(c.folderMode));
        } else {
            store.SetVfs(FaultyVfs());
            g_fault = c.fault;
        }
        // A false result does not mean an empty store: the checks that follow still read every
        // value.
        EXPECT_FALSE(store.Open(file_));
        EXPECT_FALSE(store.IsPersistent());
        ExpectKeptAndReadable(store);
        ASSERT_EQ(Debug::ErrorCount(), 1u);
        EXPECT_NE(Debug::Lines(1)[0].find(file_.string()), std::string::npos) << Debug::Lines(1)[0];
        EXPECT_NE(Debug::Lines(1)[0].find("left as it is"), std::string::npos) << Debug::Lines(1)[0];

        // Play goes on: writes land in memory, and the log hears of it once.
        for (int i = 0; i < 5; ++i) store.SetInt("ppCarrots", 400 + i);
        EXPECT_EQ(store.GetInt("ppCarrots"), 404);
        // One error from Open and one for all five writes together, not six.
        EXPECT_EQ(Debug::ErrorCount(), 2u);
        store.Close();

        TearDown();
        // Opened without the faulty VFS, it must find 312 and not 404, which shows that the writes
        // made in memory never reached the file.
        PreferencesStore next;  // the next launch, the fault gone
        ASSERT_TRUE(next.Open(file_));
        ExpectKeptAndReadable(next);
    }
}

TEST_F(StoreFaults, ADiskThatFillsDuringPlayKeepsTheFileAndGoesOnInMemory) {
    PreferencesStore store;
    store.SetVfs(FaultyVfs());
    ASSERT_TRUE(store.Open(file_));
    // Cleared after the open, so the count below covers the three failed writes alone.
    Debug::Clear();
    g_fault = Fault::FullDisk;
    store.SetInt("ppCarrots", 313);
    store.SetInt("ppCarrots", 314);
    store.SetString("ppLastDay", "2024-03-02");
    EXPECT_EQ(store.GetInt("ppCarrots"), 314);
    EXPECT_EQ(store.GetString("ppLastDay"), "2024-03-02");
    EXPECT_EQ(store.GetInt("ppHighScore"), 1500);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Debug::ErrorCount(), 1u);
    store.Close();
    g_fault = Fault::None;
    // The file still holds 312 and 2024-03-01: neither the first write that failed nor the later
    // ones got through.
    PreferencesStore next;
    ASSERT_TRUE(next.Open(file_));
    ExpectKeptAndReadable(next);
}

TEST_F(StoreFaults, ValuesOfATypeTheGameNeverWritesReadAsMissingAndDumpEscaped) {
    const fs::path fixture = fs::path(QW_TEST_FIXTURES) / "fuzz" / "prefs_store" / "foreign_values.sqlite";
    // copy_file without options fails when the target exists, so the store made by SetUp has to go
    // first.
    fs::remove(file_);
    fs::copy_file(fixture, file_);
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetString("latin1", "d"), "d");
        EXPECT_EQ(store.GetString("blob", "d"), "d");
        EXPECT_EQ(store.GetInt("blob", -1), -1);
        EXPECT_EQ(store.GetInt("ppCarrots"), 25);
        // Entries lists what the getters refuse, as text: the blob's bytes 00 ff 10 become
        // x'00ff10', the lone byte e9 becomes the four characters \xe9, and 1099511627776, which
        // is 2 to the 40th and too big for a 32-bit int, is listed as a string.
        std::map<std::string, PreferencesStore::Value> listed;
        for (const auto& e : store.Entries()) listed[e.key] = e.value;
        EXPECT_EQ(listed["blob"], PreferencesStore::Value(std::string("x'00ff10'")));
        EXPECT_EQ(listed["latin1"], PreferencesStore::Value(std::string("caf\\xe9")));
        EXPECT_EQ(listed["wide"], PreferencesStore::Value(std::string("1099511627776")));
    }
    // The store above is closed by the end of its block before the game opens the same file. The
    // game's dump must show the same escaped text, since a raw e9 byte would not be valid UTF-8 in
    // JSON.
    const BinaryRun run =
        RunBinary("--headless --scene sc_inGame --frames 3 --data-dir " + file_.parent_path().string() +
                  " --dump " + (dir_.path() / "dump.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir_.path() / "dump.json");
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["prefs"]["blob"], "x'00ff10'");
    EXPECT_EQ(dump["prefs"]["latin1"], "caf\\xe9");
}

}  // namespace
}  // namespace qw::test
