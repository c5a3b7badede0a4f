/*
 * Runs a throwaway PostgreSQL server for as long as the object lives, driving initdb and pg_ctl
 * through the shell. The constructor finds the binaries, settles which user runs them, picks a
 * port, then creates and starts the cluster. A step that fails leaves its reason in unavailable_
 * and returns early with started_ still false. The destructor stops only a server that did start,
 * and Url() is of use only then.
 */
#include "server/postgres_instance.hpp"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qw::test {
namespace {

// The newest installed server's binaries, or empty.
std::string FindBinaries() {
    std::string best;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty loop rather than an
    // exception, so best stays empty.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
            bin.string() > best) {
            best = bin.string();
        }
    }
    return best;
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    // The port in addr is still 0, which has the kernel pick a free one; getsockname then reads
    // back which. If either call fails, 0 is returned.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PostgresInstance::PostgresInstance() {
    bin_ = FindBinaries();
    if (bin_.empty()) {
        unavailable_ = "no PostgreSQL server binaries under /usr/lib/postgresql (package postgresql)";
        return;
    }
    const auto folder = dir_.path() / "pg";
    std::filesystem::create_directories(folder);
    if (::geteuid() == 0) {
        for (const char* name : {"postgres", "nobody"}) {
            if (const passwd* pw = ::getpwnam(name)) {
                user_ = name;
                // initdb and the server write here as user_, so that user must own the folder.
                if (::chown(folder.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                    unavailable_ = "cannot hand the temp folder to " + user_;
                    return;
                }
                break;
            }
        }
        if (user_.empty()) {
            unavailable_ =
                "running as root with no unprivileged user (postgres, nobody) to run PostgreSQL as";
            return;
        }
    }
    port_ = FreeLoopbackPort();
    const std::string data = (folder / "data").string();
    // Our own shell opens this file for the redirects, so it sits outside the folder handed to
    // user_; pg_ctl's server.log goes inside.
    const std::string log = (dir_.path() / "pg.log").string();
    // Trust authentication and the superuser qw are what let Url() connect without a password.
    const std::string init =
        Command("initdb") + " -D '" + data + "' -A trust -U qw --no-sync -E UTF8 > '" + log + "' 2>&1";
    if (std::system(init.c_str()) != 0) {
        unavailable_ = "initdb failed: " + ReadFile(log);
        return;
    }
    // -w holds the constructor until the server is ready, for at most 30 seconds. -k keeps the
    // Unix socket in our folder instead of a system one.
    const std::string start = Command("pg_ctl") + " -D '" + data + "' -w -t 30 -l '" +
                              (folder / "server.log").string() + "' -o \"-h 127.0.0.1 -p " +
                              std::to_string(port_) + " -k '" + folder.string() + "' -F\" start > '" + log +
                              "' 2>&1";
    if (std::system(start.c_str()) != 0) {
        unavailable_ = "pg_ctl start failed: " + ReadFile(log) + ReadFile(folder / "server.log");
        return;
    }
    started_ = true;
}

PostgresInstance::~PostgresInstance() {
    if (!started_) return;
    // dir_ is destroyed after this body, so -w waits for the server to be gone first.
    const std::string stop = Command("pg_ctl") + " -D '" + (dir_.path() / "pg" / "data").string() +
                             "' -m immediate -w stop > /dev/null 2>&1";
    [[maybe_unused]] const int rc = std::system(stop.c_str());
}

std::string PostgresInstance::Url() const {
    return "postgresql://qw@127.0.0.1:" + std::to_string(port_) + "/postgres?connect_timeout=5";
}

std::string PostgresInstance::Command(const std::string& tool) const {
    // For example, tool initdb with user_ postgres gives runuser -u postgres -- '<bin_>/initdb'.
    const std::string path = "'" + bin_ + "/" + tool + "'";
    return user_.empty() ? path : "runuser -u " + user_ + " -- " + path;
}

}  // namespace qw::test
