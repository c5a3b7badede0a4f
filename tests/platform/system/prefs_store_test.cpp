/*
 * Exercises a store of 32-bit integers and strings kept in an SQLite file, from plain reads and
 * writes to damaged, locked and unreachable files. The main fixture gives each test its own
 * temporary folder and a cleared log, because the number of logged errors is part of what many
 * tests check. Damage tests put a bad file in place, open it, and mostly hand the result to one
 * shared check that expects the old file under a new name and a fresh store at the old path. Crash
 * tests write from a child process that is killed before it can close. A second fixture covers the
 * choice of data folder and restores the environment variables it changes.
 */
#include "platform/system/prefs_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/system/log.hpp"
#include "support/killed_child.hpp"

namespace qw {
namespace {

namespace fs = std::filesystem;

class PrefsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // The log is shared by the whole process, so lines from an earlier test must go before
        // this one counts its own.
        Debug::Clear();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the final
        // name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "qw-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Only dir_ exists so far. The folder between it and the file is left for Open to make, so
        // a test that writes the file itself has to create that folder first.
        file_ = dir_ / "quarnwick" / std::string(kPrefsFileName);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        fs::remove_all(dir_, ec);
        Debug::Clear();
        Debug::SetEcho(true);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Files in the store's folder whose names start with the store's name and a ".corrupt-" stamp.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start of the name. A
            // journal moved along with its file carries the same prefix and would be listed too.
            if (name.rfind(std::string(kPrefsFileName) + ".corrupt-", 0) == 0) found.push_back(entry.path());
        }
        // Directory iteration has no promised order, so the list is sorted to make it repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Checks the state after an unreadable file was met: moved aside, one error line, empty and working.
    void ExpectMovedAsideAndFresh(PreferencesStore& store, bool opened) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(store.IsPersistent());
        // Exactly one line since SetUp: a test that logs anything before it calls this check fails
        // here.
        ASSERT_EQ(Debug::ErrorCount(), 1u);
        ASSERT_EQ(Debug::LineCount(), 1u);
        const std::string line = Debug::Lines(1).at(0);
        EXPECT_EQ(line.rfind("[error] ", 0), 0u) << line;
        EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
        const fs::path aside = store.MovedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
        EXPECT_EQ(aside.parent_path(), file_.parent_path());
        // Both prefs.sqlite.corrupt-20250131-140509 and the same name with -2 at its end match.
        // The optional number leaves room for a name that is already taken.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)")))
            << aside;
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(store.HasKey("ppCarrots"));
        EXPECT_EQ(store.GetInt("ppCarrots", -1), -1);
        store.SetInt("ppCarrots", 77);
        store.SetString("ppPlayDate", "01/31/25 14:05:09");
        EXPECT_EQ(store.GetInt("ppCarrots"), 77);

        // A second store opens the same path while the first is still open. It must find the new
        // values in the file, which shows that the replacement is a real store on disk, and it
        // must not move anything aside again.
        PreferencesStore again;
        EXPECT_TRUE(again.Open(file_));
        EXPECT_TRUE(again.MovedAsideTo().empty());
        EXPECT_EQ(again.GetInt("ppCarrots"), 77);
        EXPECT_EQ(again.GetString("ppPlayDate"), "01/31/25 14:05:09");
        EXPECT_EQ(Debug::ErrorCount(), 1u);
    }
    // A real store file with enough rows to span many pages, closed cleanly (its WAL folded in).
    void MakeStore(int keys) {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        for (int i = 0; i < keys; ++i) {
            // The 300-byte values are what makes the file grow: 200 keys hold 60000 bytes of text,
            // well over ten pages of 4096 bytes.
            store.SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
            store.SetInt("int" + std::to_string(i), i);
        }
        store.Close();
        // SQLite removes the -wal file when the last connection closes cleanly. If it were still
        // there, rows could be missing from the main file, and the tests that cut or damage that
        // file would start from a different state.
        ASSERT_FALSE(fs::exists(file_.string() + "-wal"));
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsStore, MissingKeysGiveTheDefaults) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(fs::exists(file_));  // folders and file made
    EXPECT_FALSE(store.HasKey("ppCarrots"));
    EXPECT_EQ(store.GetInt("ppCarrots"), 0);
    EXPECT_EQ(store.GetInt("ppCarrots", 42), 42);
    EXPECT_EQ(store.GetString("ppPlayDate"), "");
    EXPECT_EQ(store.GetString("ppPlayDate", "none"), "none");
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

TEST_F(PrefsStore, ValuesRoundTrip) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("ppCarrots", 24);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetInt("zero", 0);
    store.SetString("ppPlayDate", "01/31/25 14:05:09");
    store.SetString("empty", "");
    // The literal is split because a \x escape takes in every hex digit that follows. Joined up,
    // \x9F and the letter e would be read as the one escape \x9Fe.
    store.SetString("unicode",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xF0\x9F\x90\x87");
    store.SetString("", "empty key");
    // The length is given because the constructor without it stops at the zero byte and would keep
    // only "a".
    std::string withNul("a\0b", 3);
    store.SetString("nul", withNul);

    EXPECT_EQ(store.GetInt("ppCarrots"), 24);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_TRUE(store.HasKey("zero"));
    // A stored zero is a value, not a missing key, so the default of 5 must not come back. The
    // empty string below follows the same rule.
    EXPECT_EQ(store.GetInt("zero", 5), 0);
    EXPECT_EQ(store.GetString("ppPlayDate"), "01/31/25 14:05:09");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("unicode"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x90\x87");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("nul"), withNul);
    // Entries are listed by key, and the empty key sorts before every other.
    EXPECT_EQ(store.Entries().front(), (PreferencesStore::Entry{"", std::string("empty key")}));

    store.SetInt("ppCarrots", -3);  // overwrite
    EXPECT_EQ(store.GetInt("ppCarrots"), -3);
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

TEST_F(PrefsStore, TypesDoNotMix) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetString("text", "12");
    store.SetInt("number", 12);
    // The text "12" is not turned into a number, although SQLite itself could convert it: a value
    // of the other type reads as the default, while HasKey still reports the key.
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number", "d"), "d");
    EXPECT_TRUE(store.HasKey("text"));
    store.SetInt("text", 5);  // a write replaces the value and its type
    EXPECT_EQ(store.GetInt("text"), 5);
    EXPECT_EQ(store.GetString("text", "d"), "d");
}

TEST_F(PrefsStore, DeleteKeyAndListing) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("ppRated", 1);
    store.SetString("ppPlayDate", "x");
    store.SetInt("ppCarrots", 9);
    // The keys were written in another order, so this checks the sorting: after the shared "pp"
    // the letters C, P and R decide.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ppCarrots", "ppPlayDate", "ppRated"}));
    EXPECT_EQ(store.Entries(), (std::vector<PreferencesStore::Entry>{
                                   {"ppCarrots", 9}, {"ppPlayDate", std::string("x")}, {"ppRated", 1}}));
    store.DeleteKey("ppPlayDate");
    // Deleting a key that does not exist is allowed and logs nothing, as the error count at the
    // end confirms.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("ppPlayDate"));
    EXPECT_EQ(store.GetString("ppPlayDate", "gone"), "gone");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ppCarrots", "ppRated"}));
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

TEST_F(PrefsStore, ValuesSurviveClosingAndReopening) {
    {
        // The block ends without a call to Close, so destroying the store has to be enough to keep
        // its values.
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("ppHighscore", 1234);
        store.SetString("ppPlayDate", "12/22/26 21:08:47");
    }
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("ppHighscore"), 1234);
    EXPECT_EQ(store.GetString("ppPlayDate"), "12/22/26 21:08:47");
    EXPECT_EQ(store.Path(), file_);
    EXPECT_TRUE(store.MovedAsideTo().empty());
}

TEST_F(PrefsStore, UsesWalJournaling) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    // Checked while the store is open and after a write, since a clean close of the last
    // connection removes this file again.
    EXPECT_TRUE(fs::exists(file_.string() + "-wal"));
}

TEST_F(PrefsStore, AWriteSurvivesAKilledProcess) {
    fs::create_directories(file_.parent_path());
    ASSERT_EQ(test::RunInKilledChild([&] {
                  PreferencesStore store;
                  if (!store.Open(file_)) return;
                  // Neither Close nor a destructor follows these writes, so each must already be
                  // committed when its call returns.
                  store.SetInt("ppCarrots", 4321);
                  store.SetString("ppPlayDate", "01/31/25 14:05:09");
                  store.SetInt("ppCarrots", 4322);  // the last write wins
                  test::KillThisProcess();
              }),
              "");
    EXPECT_TRUE(fs::exists(file_.string() + "-wal"));  // killed before any checkpoint or clean close

    PreferencesStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("ppCarrots"), 4322);
    EXPECT_EQ(store.GetString("ppPlayDate"), "01/31/25 14:05:09");
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

TEST_F(PrefsStore, GarbageFileIsMovedAsideAndTheStoreStartsEmpty) {
    fs::create_directories(file_.parent_path());
    std::string garbage;
    // The fixed seed gives the same bytes on every run with the same C library, so a failure can
    // be repeated.
    std::srand(7);
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>(std::rand() & 0xFF);
    Write(file_, garbage);

    PreferencesStore store;
    bool opened = store.Open(file_);
    ExpectMovedAsideAndFresh(store, opened);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 8192 raw bytes.
    EXPECT_TRUE(Read(store.MovedAsideTo()) == garbage);  // kept as it was
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(PrefsStore, TruncatedStoreIsMovedAsideAndTheStoreStartsEmpty) {
    MakeStore(200);
    const auto size = fs::file_size(file_);
    // More than 32768 bytes means that over 16384 remain after the cut. The header at the front
    // survives and only later pages are lost, so looking at the file's opening signature would not
    // reveal the damage.
    ASSERT_GT(size, 8 * 4096u);
    fs::resize_file(file_, size / 2);
    const std::string half = Read(file_);

    PreferencesStore store;
    bool opened = store.Open(file_);
    ExpectMovedAsideAndFresh(store, opened);
    EXPECT_TRUE(Read(store.MovedAsideTo()) == half);
}

TEST_F(PrefsStore, SmallTruncatedStoreIsMovedAside) {
    MakeStore(3);  // two pages: cutting it in half loses the table
    fs::resize_file(file_, fs::file_size(file_) / 2);
    PreferencesStore store;
    bool opened = store.Open(file_);
    ExpectMovedAsideAndFresh(store, opened);
}

TEST_F(PrefsStore, JournalOfAnUnreadableFileGoesAsideWithIt) {
    // A clean store, then a killed process whose last write sits in the WAL, then a damaged first page.
    MakeStore(3);
    ASSERT_EQ(test::RunInKilledChild([&] {
                  PreferencesStore store;
                  if (!store.Open(file_)) return;
                  store.SetInt("int1", 100);
                  test::KillThisProcess();
              }),
              "");
    const std::string wal = Read(file_.string() + "-wal");
    // A WAL file starts with a 32-byte header, so anything longer holds data beyond it. Without
    // this check the test could pass with no pending write in the journal.
    ASSERT_GT(wal.size(), 32u);
    {
        // Opening for both reading and writing keeps the rest of the file. Opening for output
        // alone would empty it.
        std::fstream f(file_, std::ios::binary | std::ios::in | std::ios::out);
        f.write(std::string(100, 'x').data(), 100);  // the database header
    }

    PreferencesStore store;
    bool opened = store.Open(file_);
    ExpectMovedAsideAndFresh(store, opened);
    EXPECT_FALSE(store.HasKey("int1"));  // no frame of the old WAL reached the fresh file
    // SQLite looks for a journal under the database's name plus "-wal". The old journal therefore
    // has to take the new name of its file to remain paired with it, and its bytes must be
    // unchanged.
    EXPECT_TRUE(Read(store.MovedAsideTo().string() + "-wal") == wal);
}

TEST_F(PrefsStore, SecondMoveInTheSameSecondGetsItsOwnName) {
    fs::create_directories(file_.parent_path());
    Write(file_, std::string(1000, 'a'));
    PreferencesStore first;
    first.Open(file_);
    // The first store is closed before its fresh file is overwritten, so the second bad file is
    // not written underneath an open connection.
    first.Close();
    Write(file_, std::string(1000, 'b'));
    PreferencesStore second;
    second.Open(file_);
    EXPECT_EQ(Debug::ErrorCount(), 2u);
    std::vector<fs::path> aside = AsideFiles();
    // Both bad files must still exist. The two opens usually fall within the same second, where a
    // name built from the time alone would be the same twice and the first file could be lost.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(first.MovedAsideTo(), second.MovedAsideTo());
    EXPECT_TRUE(first.MovedAsideTo().empty());  // Close forgets it
    EXPECT_EQ(Read(second.MovedAsideTo()), std::string(1000, 'b'));
}

TEST_F(PrefsStore, PathThatIsAFolderIsMovedAside) {
    fs::create_directories(file_);
    PreferencesStore store;
    bool opened = store.Open(file_);
    ExpectMovedAsideAndFresh(store, opened);
    // The folder is renamed as it is, not deleted or replaced by a file.
    EXPECT_TRUE(fs::is_directory(store.MovedAsideTo()));
}

TEST_F(PrefsStore, FolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    // A regular file stands where a parent folder is needed, so creating the folders fails for any
    // user, including root, whom a permission bit would not stop.
    Write(dir_ / "blocker", "a file where the folder should be");
    const fs::path file = dir_ / "blocker" / "quarnwick" / "prefs.sqlite";
    PreferencesStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(Debug::ErrorCount(), 1u);
    EXPECT_NE(Debug::Lines(1)[0].find(file.string()), std::string::npos);
    store.SetInt("ppCarrots", 5);
    EXPECT_EQ(store.GetInt("ppCarrots"), 5);
    // Still one error: the failed open is reported once, and later writes to memory add nothing to
    // the log.
    EXPECT_EQ(Debug::ErrorCount(), 1u);
}

TEST_F(PrefsStore, FileLockedByAnotherWriterIsLeftWhereItIs) {
    fs::create_directories(file_.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The row is committed before BEGIN EXCLUSIVE, so it outlasts the lock. The DELETE journal
    // mode matters because there an exclusive transaction also shuts out readers, while in WAL
    // mode other connections could still read.
    ASSERT_EQ(sqlite3_exec(
                  other,
                  "PRAGMA journal_mode = DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                  "INSERT INTO prefs VALUES ('ppCarrots', 8); BEGIN EXCLUSIVE;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    PreferencesStore store;
    // A locked file cannot be read, but it is not damaged. Open must tell the two apart, because
    // moving the file aside would take it away from the connection that is using it.
    EXPECT_FALSE(store.Open(file_));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_TRUE(AsideFiles().empty());
    ASSERT_EQ(Debug::ErrorCount(), 1u);
    EXPECT_NE(Debug::Lines(1)[0].find("left as it is"), std::string::npos) << Debug::Lines(1)[0];
    store.SetInt("ppCarrots", 1);  // the session goes on in memory
    EXPECT_EQ(store.GetInt("ppCarrots"), 1);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    PreferencesStore later;
    ASSERT_TRUE(later.Open(file_));
    // The file still holds 8. The 1 that was set while the file was locked stayed in that
    // session's memory and must not reach the disk later.
    EXPECT_EQ(later.GetInt("ppCarrots"), 8);
}

// A file edited by hand may hold any integer SQLite takes. One outside 32 bits reads as the nearest
// 32-bit value: read as missing, the next write would replace the player's balance with the default.
TEST_F(PrefsStore, IntegersOutside32BitsReadClampedAndRealsAsTheDefault) {
    struct Case {
        const char* stored;
        std::int32_t reads;
    };
    // The values show clamping apart from cutting off high bits. 1099511627776 is 2 to the power
    // of 40, whose low 32 bits are all zero, so a plain cut would give 0; 2147483648 would wrap to
    // INT_MIN. 2147483647 is the largest value that passes unchanged.
    const Case cases[] = {
        {"99999999999", INT_MAX},         {"-99999999999", INT_MIN}, {"1099511627776", INT_MAX},
        {"2147483648", INT_MAX},          {"-2147483649", INT_MIN},  {"2147483647", INT_MAX},
        {"9223372036854775807", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            // The store makes the table and the row that the UPDATE below needs, and the block
            // closes it before the direct connection opens the file.
            PreferencesStore store;
            ASSERT_TRUE(store.Open(file_));
            store.SetInt("ppCarrots", 1);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // The number goes in without quotes, so SQLite takes it as an integer and not as text.
        // From the second round on the 'real' row already exists, which is why it is inserted with
        // OR REPLACE.
        const std::string sql = std::string("UPDATE prefs SET value = ") + c.stored +
                                " WHERE key = 'ppCarrots';"
                                "INSERT OR REPLACE INTO prefs VALUES ('real', 2.5);";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_TRUE(store.HasKey("ppCarrots"));
        // No row expects -7, so a value wrongly treated as missing cannot pass.
        EXPECT_EQ(store.GetInt("ppCarrots", -7), c.reads);
        EXPECT_EQ(store.GetInt("real", -7), -7) << "a real is not a value this store writes";
    }
}

TEST_F(PrefsStore, NeverOpenedOrClosedStoreIsEmptyAndInMemory) {
    PreferencesStore store;
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    ASSERT_TRUE(store.Open(file_));
    // Opening a file drops what was held in memory: the earlier value is neither visible nor
    // carried over.
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("b", 2);
    store.Close();
    EXPECT_FALSE(store.IsPersistent());
    // The value was written to the file, but a closed store does not read it any more and starts
    // again from empty memory.
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

TEST_F(PrefsStore, PlayerPrefsForwardsToTheBoundStore) {
    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(PlayerPrefs::Bound(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("ppCarrots"));
    PlayerPrefs::SetInt("ppCarrots", 3);  // the stand-in works for the session
    EXPECT_EQ(PlayerPrefs::GetInt("ppCarrots"), 3);

    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file_));
        PlayerPrefs::Bind(&store);
        EXPECT_EQ(PlayerPrefs::Bound(), &store);
        EXPECT_EQ(&PlayerPrefs::Store(), &store);
        EXPECT_FALSE(PlayerPrefs::HasKey("ppCarrots"));
        PlayerPrefs::SetInt("ppCarrots", 10);
        PlayerPrefs::SetString("ppPlayDate", "d");
        EXPECT_EQ(store.GetInt("ppCarrots"), 10);
        EXPECT_EQ(PlayerPrefs::GetString("ppPlayDate"), "d");
        EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 8), 8);
        PlayerPrefs::DeleteKey("ppPlayDate");
        EXPECT_FALSE(store.HasKey("ppPlayDate"));
    }  // destroying the bound store unbinds it
    EXPECT_EQ(PlayerPrefs::Bound(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("ppCarrots", -1), 3);  // the stand-in again, as it was

    // The 3 outlived both the binding and the destruction of the bound store, so it is this
    // explicit call that clears it.
    PlayerPrefs::Bind(nullptr);  // unbinding empties the stand-in
    EXPECT_FALSE(PlayerPrefs::HasKey("ppCarrots"));
    EXPECT_EQ(Debug::ErrorCount(), 0u);
}

class DataDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable is changed. The flag is kept as well, since an unset variable and an empty
            // one would both be saved as "".
            saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
        }
    }
    void TearDown() override {
        for (const Saved& s : saved_) {
            // A variable that was not set is removed again, as setting it to "" would leave it
            // present for later tests.
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
    }
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved_;
};

TEST_F(DataDirectory, FollowsXdgDataHomeElseHome) {
    // Nothing creates these folders. Only the resulting path is compared, so they need not exist.
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/bunny", 1);
    EXPECT_EQ(DefaultDataDirectory(), fs::path("/data/xdg/quarnwick"));
    // An empty value counts as not set, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DefaultDataDirectory(), fs::path("/home/bunny/.local/share/quarnwick"));
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(DefaultDataDirectory(), fs::path("/home/bunny/.local/share/quarnwick"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDirectory(), fs::path("/home/bunny/.local/share/quarnwick"));
    unsetenv("HOME");
    // With both variables gone the base folder is left open, and only a non-empty path ending in
    // the game's folder name is required.
    EXPECT_FALSE(DefaultDataDirectory().empty());
    EXPECT_EQ(DefaultDataDirectory().filename(), "quarnwick");
    EXPECT_EQ(kPrefsFileName, "prefs.sqlite");
}

}  // namespace
}  // namespace qw
