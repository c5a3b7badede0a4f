// The one reader of the game: every kind of file that is not a regular one is refused by name without
// blocking or reading, and what is read stops at its limit whatever size the file claims.
#include "platform/system/file_access.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/file_kinds.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class NotARegularFileTable : public testing::TestWithParam<FileKindCase> {};

TEST_P(NotARegularFileTable, IsRefusedAtOnceByEveryWayOfOpening) {
    const FileKindCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "store.json";
    ASSERT_TRUE(MakeFileKind(c.kind, file));
    HangGuard guard(file, std::chrono::seconds(5));
    const auto start = Clock::now();

    const FileRead read = ReadRegularFile(file);
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_TRUE(read.bytes.empty());

    for (int flags : {O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR}) {
        std::string why;
        EXPECT_EQ(OpenRegularFile(file, flags, why), -1) << flags;
        EXPECT_NE(why.find(c.says), std::string::npos) << flags << ": " << why;
    }
    EXPECT_NE(NotARegularFile(file).find(c.says), std::string::npos) << NotARegularFile(file);

    EXPECT_FALSE(guard.hung()) << "blocked on " << c.name;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFileTable, testing::ValuesIn(kFileKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe that someone holds open for writing and that has bytes in it is still no file.
TEST(ReadRegularFile, APipeWithAWriterIsRefusedToo) {
    TempDir dir;
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // both ends: never blocks
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "{}", 2), 2);
    const FileRead read = ReadRegularFile(fifo);
    EXPECT_NE(read.error.find("is a pipe"), std::string::npos) << read.error;
    std::string why;
    EXPECT_EQ(OpenRegularFile(fifo, O_WRONLY | O_APPEND, why), -1);
    ::close(writer);
}

TEST(ReadRegularFile, RegularFilesAndLinksToThemAreRead) {
    TempDir dir;
    const fs::path file = dir.Write("a.json", "{\"a\": 1}");
    fs::create_symlink(file, dir.path() / "link.json");
    for (const fs::path& p : {file, dir.path() / "link.json"}) {
        const FileRead read = ReadRegularFile(p);
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.bytes, "{\"a\": 1}");
        EXPECT_TRUE(NotARegularFile(p).empty());
    }
    const FileRead empty = ReadRegularFile(dir.Write("empty", ""));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(ReadRegularFile, MissingFilesAndLinksToNothingAreMissing) {
    TempDir dir;
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    for (const char* name : {"absent", "dangling"}) {
        const FileRead read = ReadRegularFile(dir.path() / name);
        EXPECT_TRUE(read.missing) << name;
        EXPECT_EQ(read.error, "No such file or directory") << name;
        EXPECT_TRUE(NotARegularFile(dir.path() / name).empty()) << name;
    }
}

// The limit holds on what is read, not on what the file says of itself.
TEST(ReadRegularFile, StopsAtItsLimitWhateverTheFileClaims) {
    TempDir dir;
    // A sparse file past the limit is refused before a byte is read.
    const fs::path big = dir.path() / "big.json";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(kMaxReadBytes));
        out.put('x');
    }
    const FileRead tooBig = ReadRegularFile(big);
    EXPECT_NE(tooBig.error.find("larger than 16777216 bytes"), std::string::npos) << tooBig.error;
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_TRUE(ReadRegularFile(big, kMaxReadBytes + 1).ok());
    EXPECT_NE(ReadRegularFile(dir.Write("ten", "0123456789"), 9).error.find("larger than 9 bytes"),
              std::string::npos);
    EXPECT_TRUE(ReadRegularFile(dir.path() / "ten", 10).ok());

    // A /proc file is regular and says it is empty, yet holds more than the limit.
    if (fs::exists("/proc/self/pagemap")) {
        const auto start = Clock::now();
        const FileRead endless = ReadRegularFile("/proc/self/pagemap", 1 << 20);
        if (endless.error.find("cannot be") == std::string::npos) {  // unreadable where /proc is locked down
            EXPECT_NE(endless.error.find("larger than 1048576 bytes"), std::string::npos) << endless.error;
            EXPECT_TRUE(endless.bytes.empty());
        }
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(CheckDatabasePath, JournalsThatAreNoFilesAreRemovedAndTheStoreSaysWhatItIs) {
    TempDir dir;
    const fs::path db = dir.Write("store.sqlite", "");
    for (const FileKindCase& c : kFileKinds) {
        SCOPED_TRACE(c.name);
        fs::path wal = db;
        wal += "-wal";
        ASSERT_TRUE(MakeFileKind(c.kind, wal));
        std::string removed;
        EXPECT_EQ(CheckDatabasePath(db, removed), "");
        EXPECT_NE(removed.find(wal.string() + " " + c.says), std::string::npos) << removed;
        EXPECT_NE(removed.find("removed it"), std::string::npos) << removed;
        EXPECT_FALSE(fs::exists(fs::symlink_status(wal)));
    }
    std::string removed;
    EXPECT_EQ(CheckDatabasePath(dir.path() / "absent.sqlite", removed), "");
    const fs::path fifo = dir.path() / "fifo.sqlite";
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    EXPECT_EQ(CheckDatabasePath(fifo, removed), "is a pipe, not a regular file");
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(fs::exists(fs::symlink_status(fifo))) << "the store itself is the store's to move aside";
}

}  // namespace
}  // namespace qw::test
