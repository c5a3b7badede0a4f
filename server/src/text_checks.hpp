#pragma once
// What the API accepts as names and keys, and the base64 it takes runs in.
#include <optional>
#include <string>
#include <string_view>

namespace qw::server {

// 16 to 128 characters of [A-Za-z0-9_-]: what a client makes from random bytes.
bool IsValidDeviceKey(std::string_view key);
// 1 to 64 characters of [A-Za-z0-9_.-].
bool IsValidAchievementId(std::string_view id);

std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace qw::server
