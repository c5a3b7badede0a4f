#pragma once
// Which addresses the game may hand to the system. Opening one starts whatever program the
// system has for its scheme, so only schemes that lead to a browser or the phone's store pass,
// and nothing with blanks or control characters that a handler might split into arguments.
#include <string_view>

#include "platform/system/application.hpp"

namespace qw {

bool IsOpenableURL(std::string_view url, PlatformKind platform);
// An app-store address (market://...), clean as above, whatever the platform can do with it.
bool IsStoreURL(std::string_view url);

}  // namespace qw
