#pragma once
// The store in a PostgreSQL database, which several server processes may share.
#include <memory>
#include <string>

#include "store.hpp"

namespace qw::server {

// url: a libpq connection string or URL (postgresql://...). Opens a few connections.
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int connections = 4);

}  // namespace qw::server
