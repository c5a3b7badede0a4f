/*
 * Runs a table of addresses and platforms through IsOpenableURL and checks the yes or no that
 * comes back. The scheme decides first, whatever its letter case, and the platform matters for
 * market addresses.
 */
#include "platform/system/url_policy.hpp"

#include <gtest/gtest.h>

namespace qw {
namespace {

TEST(UrlPolicy, OnlyWebAddressesAndThePhonesStoreOpen) {
    struct Case {
        const char* url;
        PlatformKind platform;
        bool openable;
    };
    // The same market address is asked on three platforms and passes on Android alone. A scheme
    // with nothing after it fails, and so does one that merely begins with https, as httpsx does.
    const Case cases[] = {
        {"https://example.org/quarnwick", PlatformKind::Other, true},
        {"HTTP://example.org", PlatformKind::Other, true},
        {"market://details?id=com.thistlecove.quarnwick", PlatformKind::Android, true},
        {"market://details?id=com.thistlecove.quarnwick", PlatformKind::Other, false},
        {"market://details?id=com.thistlecove.quarnwick", PlatformKind::IPhone, false},
        {"https://", PlatformKind::Other, false},
        {"", PlatformKind::Other, false},
        {"file:///etc/passwd", PlatformKind::Other, false},
        {"javascript:alert(1)", PlatformKind::Other, false},
        {"/usr/bin/xterm", PlatformKind::Other, false},
        {"https://example.org/a b", PlatformKind::Other, false},
        {"https://example.org/\n--help", PlatformKind::Other, false},
        {" https://example.org", PlatformKind::Other, false},
        {"httpsx://example.org", PlatformKind::Other, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableURL(c.url, c.platform), c.openable) << '"' << c.url << '"';
}

}  // namespace
}  // namespace qw
