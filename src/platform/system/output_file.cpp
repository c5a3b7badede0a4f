#include "platform/system/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace qw {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

bool WriteParts(int fd, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (!WriteAll(fd, part)) return false;
    return true;
}

// A device or a pipe: written where it is, as a shell's redirection would.
std::string WriteThrough(const std::filesystem::path& file, std::initializer_list<std::string_view> parts) {
    int fd;
    do {
        fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENXIO ? "it is a pipe or socket that nobody reads" : Reason(errno);
    // Blocking from here on: a pipe is written as fast as its reader takes it.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    std::string why;
    if (!WriteParts(fd, parts)) why = Reason(errno);
    if (::close(fd) != 0 && why.empty() && errno != EINTR) why = Reason(errno);
    return why;
}

// A name beside the target that no one else uses: this process's id and a count.
std::filesystem::path TempBeside(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(attempt);
    return temp;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WriteOutputFile(const std::filesystem::path& file, std::initializer_list<std::string_view> parts,
                            OutputOptions options) {
    if (file.empty()) return "no file name";
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return "it is a folder";
    if (exists && !S_ISREG(st.st_mode) && options.writeThroughDevices) return WriteThrough(file, parts);

    // Through a link to a file, an output asked for replaces the file and the link stays; a cache
    // entry replaces the link, never writing where it points.
    std::filesystem::path target = file;
    std::error_code ec;
    if (options.writeThroughDevices && exists && S_ISREG(st.st_mode) &&
        std::filesystem::is_symlink(file, ec)) {
        auto real = std::filesystem::canonical(file, ec);
        if (!ec) target = std::move(real);
    }

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TempBeside(target, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return "no such folder";
        return Reason(error);
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);

    std::string why;
    if (!WriteParts(fd, parts)) why = Reason(errno);
    if (why.empty() && options.sync && ::fsync(fd) != 0 && errno != EINVAL) why = Reason(errno);
    if (::close(fd) != 0 && why.empty() && errno != EINTR) why = Reason(errno);
    if (why.empty() && ::rename(temp.c_str(), target.c_str()) != 0) why = Reason(errno);
    if (!why.empty()) ::unlink(temp.c_str());
    return why;
}

}  // namespace qw
