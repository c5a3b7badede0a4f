#include "platform/sdk/http_exchange.hpp"

namespace qw {

bool IsServerAddress(const std::string& url, std::string& why) {
    constexpr std::string_view kScheme = "http://";
    if (url.rfind(kScheme, 0) != 0) {
        why = "must start with http://";
        return false;
    }
    const std::string rest = url.substr(kScheme.size());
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

}  // namespace qw
