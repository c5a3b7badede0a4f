#pragma once
// The store in one SQLite file (WAL), for a server on one machine.
#include <memory>
#include <string>

#include "store.hpp"

namespace qw::server {

std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

}  // namespace qw::server
