// The one writer of the game: a file is written whole or not at all, every failure is said, and a
// device or pipe is written through with each write checked.
#include "platform/system/output_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/file_kinds.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string here, so a missing file and an empty one look
// the same to the caller.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whatever is in the folder but the files named.
std::vector<std::string> Others(const fs::path& dir, std::initializer_list<const char*> expected) {
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The name is a std::string, so this compares text and not pointers. The folder is read
        // one level deep only, so what lies inside a subfolder is not seen.
        if (std::find_if(expected.begin(), expected.end(), [&](const char* n) { return name == n; }) ==
            expected.end())
            others.push_back(name);
    }
    return others;
}

struct OutputCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Makes the target in dir and returns it.
    fs::path (*make)(const TempDir& dir);
    bool written;
    const char* says;  // part of the reason when not written
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// the struct. The target is made when the test runs, inside that test's own folder, not when the
// table is built.
const OutputCase kOutputCases[] = {
    {"NewFile", [](const TempDir& d) { return d.path() / "out.json"; }, true, ""},
    {"ReplacesAnOldFile", [](const TempDir& d) { return d.Write("out.json", "old"); }, true, ""},
    {"DevNullIsWrittenThrough",
     [](const TempDir& d) {
         fs::create_symlink("/dev/null", d.path() / "out.json");
         return d.path() / "out.json";
     },
     true, ""},
    {"DevFull", [](const TempDir&) { return fs::path("/dev/full"); }, false, "No space left on device"},
    {"LinkToDevFull",
     [](const TempDir& d) {
         fs::create_symlink("/dev/full", d.path() / "out.json");
         return d.path() / "out.json";
     },
     false, "No space left on device"},
    {"Folder",
     [](const TempDir& d) {
         fs::create_directories(d.path() / "out.json");
         return d.path() / "out.json";
     },
     false, "it is a folder"},
    {"MissingFolder", [](const TempDir& d) { return d.path() / "no" / "such" / "out.json"; }, false,
     "no such folder"},
    {"PipeNobodyReads",
     [](const TempDir& d) {
         // No process has this pipe open for reading. A plain blocking open for writing would wait
         // here for good, which the guard in the test body would report as a hang.
         MakeFileKind(FileKind::Pipe, d.path() / "out.json");
         return d.path() / "out.json";
     },
     false, "nobody reads"},
    {"Socket",
     [](const TempDir& d) {
         MakeFileKind(FileKind::Socket, d.path() / "out.json");
         return d.path() / "out.json";
     },
     false, "nobody reads"},
};

class OutputFileTable : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputFileTable, WritesWholeOrSaysWhyAndLeavesNothingBehind) {
    const OutputCase& c = GetParam();
    TempDir dir;
    const fs::path target = c.make(dir);
    HangGuard guard(target, std::chrono::seconds(5));
    // The content comes in two pieces, so their order and joining are checked too: the file must
    // read back as {"a": 1} and a newline.
    const std::string why = WriteOutputFile(target, {"{\"a\": ", "1}\n"});
    EXPECT_FALSE(guard.hung());
    EXPECT_EQ(why.empty(), c.written) << why;
    if (!c.written) {
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // The check follows links, so a link to /dev/null counts as a device and is not read back:
    // nothing written there could be found again.
    if (c.written && fs::is_regular_file(target)) {
        EXPECT_EQ(ReadAll(target), "{\"a\": 1}\n");
    }
    EXPECT_EQ(Others(dir.path(), {"out.json", "no"}), std::vector<std::string>())
        << "a temporary file stayed";
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputFileTable, testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFile, APipeWithAReaderGetsEveryByte) {
    TempDir dir;
    const fs::path fifo = dir.path() / "out.fifo";
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    // The read end must be open before the write, or the pipe would have no reader. Without
    // O_NONBLOCK this open would itself wait for a writer, and both ends are used by this one
    // thread.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteOutputFile(fifo, "through the pipe"), "");
    char got[64] = {};
    // The text is 16 bytes long and stays in the pipe's buffer until this read. The zeroed array
    // ends the string for the comparison below.
    EXPECT_EQ(::read(reader, got, sizeof got), 16);
    EXPECT_EQ(std::string(got), "through the pipe");
    ::close(reader);
}

TEST(OutputFile, ThroughALinkTheFileIsReplacedAndTheLinkStays) {
    TempDir dir;
    const fs::path real = dir.Write("real.json", "old");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink(real, dir.path() / "link.json");
    EXPECT_EQ(WriteOutputFile(dir.path() / "link.json", "new"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.json"));
    EXPECT_EQ(ReadAll(real), "new");
    // The old file's mode must carry over to its replacement. Under a umask of 022, for example, a
    // newly made file would commonly end up as 0644 and fail here.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A cache never writes into what is at its entry's name, nor where a link there points: it replaces it.
TEST(OutputFile, WithoutWritingThroughDevicesAPipeOrALinkIsReplaced) {
    TempDir dir;
    const fs::path entry = dir.path() / "entry.clip";
    const OutputOptions cache{.writeThroughDevices = false, .sync = false};
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, entry));
    EXPECT_EQ(WriteOutputFile(entry, "entry", cache), "");
    // symlink_status looks at the entry itself. A check that follows links would also accept a
    // link to a regular file, which matters for the second half of this test.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
    EXPECT_EQ(ReadAll(entry), "entry");

    const fs::path elsewhere = dir.Write("someone_elses.txt", "theirs");
    // The name must be free first, since create_symlink throws when something already exists
    // there.
    fs::remove(entry);
    fs::create_symlink(elsewhere, entry);
    EXPECT_EQ(WriteOutputFile(entry, "entry again", cache), "");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
    EXPECT_EQ(ReadAll(entry), "entry again");
    EXPECT_EQ(ReadAll(elsewhere), "theirs");
}

// A write that fails half-way (here past a file-size limit, as on a full disk or over a quota) leaves
// the good file that was there, and no part of the new one.
TEST(OutputFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    TempDir dir;
    const fs::path file = dir.Write("dump.json", "the good dump");
    // The size limit holds for a whole process, so it is set in a child and the test runner keeps
    // its own.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit lets 4096 of the 100000 bytes through. With SIGXFSZ ignored, the write beyond
        // it returns an error instead of killing the child.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child leaves through _exit, so neither the destructor of dir nor the runner's exit
        // handlers run a second time there. Its exit code is the only thing it reports: 0 when the
        // reason names the size limit.
        const std::string why = WriteOutputFile(file, std::string(100000, 'x'));
        ::_exit(why.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal fails here, before its exit code is looked at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
    EXPECT_EQ(ReadAll(file), "the good dump");
    EXPECT_EQ(Others(dir.path(), {"dump.json"}), std::vector<std::string>());
}

}  // namespace
}  // namespace qw::test
