#include "platform/sdk/http_exchange.hpp"

#include <stdexcept>
#include <string_view>

namespace qw {

bool IsServerAddress(const std::string& url, std::string& why) {
    // https for a server behind a TLS proxy, and for a page served over https (a browser lets it call no
    // http).
    std::size_t scheme = 0;
    for (std::string_view s : {"http://", "https://"})
        if (url.rfind(s, 0) == 0) scheme = s.size();
    if (scheme == 0) {
        why = "must start with http:// or https://";
        return false;
    }
    const std::string rest = url.substr(scheme);
    if (rest.empty() || rest.front() == ':' || rest.front() == '/') {
        why = "has no host";
        return false;
    }
    for (char c : rest) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) {
            why = "may hold only a host and a port (no path, no user)";
            return false;
        }
    }
    return true;
}

void RequireServerAddress(const std::string& url) {
    std::string why;
    if (!IsServerAddress(url, why))
        throw std::invalid_argument("game-services server address '" + url + "' " + why);
}

}  // namespace qw
