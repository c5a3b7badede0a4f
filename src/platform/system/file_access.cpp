/*
 * Opens files and judges their kind by fstat on the open descriptor, so the check and the later
 * reads concern the same file even if the path changes meanwhile. ReadRegularFile gets its
 * descriptor from OpenRegularFile and reads it under a byte limit. NotARegularFile and
 * CheckDatabasePath look at paths alone, and the latter also deletes unusable journals. Failures
 * travel as reason texts, where empty means no objection.
 */
#include "platform/system/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qw {

namespace {

std::string KindError(unsigned mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    return std::string("is ") + FileKindName(mode) + ", not a regular file";
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

}  // namespace

// The symbolic link case needs a mode from lstat, since stat and fstat report what a link leads
// to.
const char* FileKindName(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// On success the caller owns the descriptor and must close it; on each failure after the open it
// is closed here.
int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& why, bool* missing,
                    unsigned mode) {
    why.clear();
    if (missing) *missing = false;
    int fd;
    do {
        // Without O_NONBLOCK, opening a pipe to read would wait for a writer before fstat could
        // refuse it. O_NOCTTY keeps a terminal from becoming the process's controlling one.
        fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            if (missing) *missing = true;
            why = ErrnoText(error);  // "No such file or directory", as everywhere
        } else if (error == EISDIR) {
            // Opening for writing fails this way; a folder opened read-only gets a descriptor and
            // is refused by the S_ISREG check below.
            why = "is a folder, not a file";
        } else if (error == ENXIO) {
            // A pipe or socket with nobody at the other end.
            struct stat st {};
            why = ::stat(file.c_str(), &st) == 0 ? KindError(st.st_mode)
                                                 : "cannot be opened (" + ErrnoText(error) + ")";
        } else {
            why = "cannot be opened (" + ErrnoText(error) + ")";
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = "cannot be read (" + ErrnoText(errno) + ")";
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindError(st.st_mode);
        ::close(fd);
        return -1;
    }
    // Clears O_NONBLOCK alone, so status flags the caller asked for, such as O_APPEND, stay set.
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        why = "cannot be opened (" + ErrnoText(errno) + ")";
        ::close(fd);
        return -1;
    }
    return fd;
}

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead r;
    const int fd = OpenRegularFile(file, O_RDONLY, r.error, &r.missing);
    if (fd < 0) return r;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(st.st_size) + ")";
        ::close(fd);
        return r;
    }
    // The size a file claims is only a hint: the limit holds on what is read.
    if (st.st_size > 0) r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        // With maxBytes 100 and 98 bytes held, room is 3: reading all 3 gives 101 and the file is
        // refused. room never reaches 0, because the loop ends once the limit is passed; a read of
        // 0 bytes would look like the end of the file.
        const std::size_t room = maxBytes - r.bytes.size() + 1;  // one more tells a file past the limit
        const ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = "cannot be read (" + ErrnoText(errno) + ")";
            break;
        }
        if (n == 0) break;
        r.bytes.append(buffer, static_cast<std::size_t>(n));
        if (r.bytes.size() > maxBytes) {
            r.error = "larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    // A failed read hands out no partial content, even when the error came after some bytes had
    // arrived.
    if (!r.ok()) r.bytes = std::string();
    return r;
}

std::string NotARegularFile(const std::filesystem::path& path) {
    struct stat st {};
    // Nothing there, or a link to nothing yet (made when written), or a path that cannot be followed,
    // which the opener then reports.
    if (::stat(path.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    return KindError(st.st_mode);
}

std::string CheckDatabasePath(const std::filesystem::path& path, std::string& removed) {
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        std::filesystem::path journal = path;
        journal += suffix;
        struct stat st {};
        if (::lstat(journal.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        // A link to a journal is followed as SQLite would.
        if (S_ISLNK(st.st_mode) && ::stat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode)) continue;
        // Regular files were skipped above, so an empty kind here means a link whose target cannot
        // be reached.
        const std::string kind = NotARegularFile(journal);
        std::error_code ec;
        // Removes a link itself, not its target. A folder goes only when empty; otherwise ec is
        // set and the check ends with that reason.
        std::filesystem::remove(journal, ec);
        if (!removed.empty()) removed += "; ";
        removed += journal.string() + " " + (kind.empty() ? "is a link to nothing" : kind);
        if (ec)
            return "its journal " + journal.string() + " " + kind + " and cannot be removed (" +
                   ec.message() + ")";
        removed += ", removed it";
    }
    return NotARegularFile(path);
}

}  // namespace qw
