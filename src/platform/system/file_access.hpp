#pragma once
// The one way the game opens a file it reads or appends to. The file is opened without blocking (a
// pipe with no writer, a device, a FIFO left where a store belongs), refused unless it is a regular
// file once links are followed (a folder, a pipe, a socket, a device), made blocking again, and read
// up to a byte limit that holds whatever size the file claims (/proc files claim none). Every reader
// of the game goes through here; what went wrong comes back as a short reason for one line that
// names the file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace qw {

// No file the game reads comes near this, unless a reader asks for another limit (cache entries).
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

struct FileRead {
    std::string bytes;
    // Empty when the file was read; else why not, for "<file>: <error>": "No such file or directory",
    // "is a pipe, not a regular file", "larger than 16777216 bytes", "cannot be read (<reason>)".
    std::string error;
    bool missing = false;  // nothing there, or a link to nothing
    bool ok() const { return error.empty(); }
};

// Reads a whole regular file of at most maxBytes.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxReadBytes);

// Opens a regular file with open(2)'s flags (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT...); O_NONBLOCK
// while opening, O_CLOEXEC and O_NOCTTY are added. Returns a blocking descriptor, or -1 with why set
// as ReadRegularFile's error (and missing set when nothing is there).
int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& why, bool* missing = nullptr,
                    unsigned mode = 0666);

// Empty when path names a regular file (through links), nothing at all, or cannot be looked at (a
// file where a folder should be: the opener reports that); else why it is no file
// to hand to a library that opens paths itself (SQLite): "is a folder, not a file", "is a pipe, not a
// regular file"... Opens nothing.
std::string NotARegularFile(const std::filesystem::path& path);

// For a database file that SQLite opens by its path, checked first: empty when the path is a regular
// file or nothing; else why it is no store ("is a pipe, not a regular file"), for the store to move it
// aside. A journal beside it (-wal, -journal, -shm) that is no regular file can hold nothing of the
// store: it is removed, and a line for the log about it added to removed.
std::string CheckDatabasePath(const std::filesystem::path& path, std::string& removed);

// "a folder", "a pipe", "a socket", "a character device", "a block device", "a symbolic link" or
// "not a regular file", from a stat mode.
const char* FileKindName(unsigned mode);

}  // namespace qw
