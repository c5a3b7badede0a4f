#include "platform/system/whole_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/system/storage_sync.hpp"

namespace qw {

WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    WholeFileRead r;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        r.error = file.string() + ": " + ec.message();
        return r;
    }
    if (size > maxBytes) {
        r.error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    r.bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(r.bytes.data()), static_cast<std::streamsize>(size));
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        r.bytes.clear();
        r.error = file.string() + ": could not be read";
    }
    return r;
}

bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    std::string* why) {
    auto fail = [&](const std::string& what) {
        if (why) *why = file.string() + ": " + what;
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail(ec.message());
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string error = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(temp, ec);
            return fail(error);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const std::string syncError = synced ? "" : std::strerror(errno);
    ::close(fd);
    if (!synced) {
        std::filesystem::remove(temp, ec);
        return fail(syncError);
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail(ec.message());
    }
    StorageWritten();
    return true;
}

}  // namespace qw
