/*
 * Picks the database behind Store by the prefix of its address.
 */
#include <stdexcept>
#include <string_view>

#include "postgres_store.hpp"
#include "sqlite_store.hpp"

namespace qw::server {

std::unique_ptr<Store> OpenStore(const std::string& url) {
    constexpr std::string_view kSqlite = "sqlite:";
    // A bare "sqlite:" falls through to the error; otherwise the path is all that follows the
    // prefix.
    if (url.rfind(kSqlite, 0) == 0 && url.size() > kSqlite.size())
        return OpenSqliteStore(url.substr(kSqlite.size()));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return OpenPostgresStore(url);
    throw std::runtime_error("database: expected sqlite:PATH or postgresql://..., got \"" + url + "\"");
}

}  // namespace qw::server
