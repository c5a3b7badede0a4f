#pragma once
// Files of every kind but the regular one, made where a test wants the game to meet them: a pipe with
// nobody writing, a link to an endless device, a link to an empty one, a folder, a socket. And a guard
// that unblocks whatever waits on such a pipe past a deadline, so that a reader that would hang fails
// its case instead of the whole run.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace qw::test {

enum class FileKind { Pipe, EndlessDevice, EmptyDevice, Folder, Socket };

struct FileKindCase {
    FileKind kind;
    const char* name;  // for the case's name
    const char* says;  // what the line about it says
};

inline constexpr FileKindCase kFileKinds[] = {
    {FileKind::Pipe, "Pipe", "is a pipe, not a regular file"},
    {FileKind::EndlessDevice, "LinkToDevZero", "is a character device, not a regular file"},
    {FileKind::EmptyDevice, "LinkToDevNull", "is a character device, not a regular file"},
    {FileKind::Folder, "Folder", "is a folder"},
    {FileKind::Socket, "Socket", "is a socket, not a regular file"},
};

// Makes one at path (its folder must exist); false when the system refused.
inline bool MakeFileKind(FileKind kind, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
        case FileKind::Pipe:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case FileKind::EndlessDevice:
            return ::symlink("/dev/zero", path.c_str()) == 0;
        case FileKind::EmptyDevice:
            return ::symlink("/dev/null", path.c_str()) == 0;
        case FileKind::Folder:
            return std::filesystem::create_directories(path, ec);
        case FileKind::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.native().size() >= sizeof address.sun_path) return false;
            std::strcpy(address.sun_path, path.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool made =
                fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) ::close(fd);  // the socket's file stays
            return made;
        }
    }
    return false;
}

// While it lives, a call that blocks on the pipe at `fifo` is let go after `limit`: the pipe's other
// end is opened and closed, so a reader sees its end and a writer its failure. hung() tells.
class HangGuard {
  public:
    explicit HangGuard(std::filesystem::path fifo, std::chrono::milliseconds limit = std::chrono::seconds(10))
        : fifo_(std::move(fifo)), thread_([this, limit] { Watch(limit); }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    bool hung() const {
        std::lock_guard lock(mutex_);
        return hung_;
    }

  private:
    void Watch(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        if (wake_.wait_until(lock, deadline, [this] { return done_; })) return;
        hung_ = true;
        // Keep letting go until the call under test returns.
        while (!done_) {
            lock.unlock();
            for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
                const int fd = ::open(fifo_.c_str(), flags);
                if (fd >= 0) ::close(fd);
            }
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::filesystem::path fifo_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool hung_ = false;
    std::thread thread_;
};

}  // namespace qw::test
