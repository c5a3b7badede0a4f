#pragma once
// A PostgreSQL server of the test's own: initdb in a temp folder, started on a free loopback port
// with pg_ctl, stopped with the object. As root it runs as an unprivileged user (postgres or
// nobody), since PostgreSQL refuses to run as root.
#include <string>

#include "support/temp_dir.hpp"

namespace qw::test {

class PostgresInstance {
  public:
    PostgresInstance();
    ~PostgresInstance();
    PostgresInstance(const PostgresInstance&) = delete;
    PostgresInstance& operator=(const PostgresInstance&) = delete;

    // Why there is no server (binaries absent, initdb or start failed); empty when it runs.
    const std::string& unavailable() const { return unavailable_; }
    std::string Url() const;

  private:
    std::string Command(const std::string& tool) const;

    TempDir dir_;
    std::string bin_;
    std::string user_;  // empty: as ourselves
    int port_ = 0;
    bool started_ = false;
    std::string unavailable_;
};

}  // namespace qw::test
