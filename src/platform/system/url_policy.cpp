/*
 * Judges an address by its characters first, then by its scheme, and requires something after the
 * scheme. IsOpenableURL accepts web addresses on every platform and turns to IsStoreURL only on
 * Android.
 */
#include "platform/system/url_policy.hpp"

#include <algorithm>
#include <cctype>

namespace qw {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only text is lowered, so prefix must be given in lower case.
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

bool IsClean(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // As unsigned values, UTF-8 bytes from 0x80 up pass; a signed char would make them
        // negative and fail them.
        return u > 0x20 && u != 0x7f;
    });
}

}  // namespace

bool IsStoreURL(std::string_view url) {
    return IsClean(url) && StartsWithNoCase(url, "market://") && url.size() > 9;
}

bool IsOpenableURL(std::string_view url, PlatformKind platform) {
    if (!IsClean(url)) return false;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    // The store's own scheme means something only where that store is installed.
    return platform == PlatformKind::Android && IsStoreURL(url);
}

}  // namespace qw
