#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qw {

// Deeper than this no file of ours goes; the limit holds while parsing, so nothing later (copies,
// merges, messages) recurses further than this.
inline constexpr int kMaxJsonDepth = 128;
// No file of ours comes near this either; it holds whatever the file is (platform/system/file_access.hpp).
inline constexpr std::size_t kMaxJsonFileBytes = 16u << 20;

// Parses the JSON text of a file. A syntax error, a number no double holds (1e400) or nesting
// deeper than kMaxJsonDepth throws ConfigError naming the file, the line and the column.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

// The same parse for text that is not a file of ours (a recorded call, a server's answer): what
// ParseJson would refuse comes back as a discarded value (is_discarded()), with nothing thrown.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

// Reads a JSON file; a missing or unreadable file, one that is no regular file (a folder, a pipe, a
// device) or is past kMaxJsonFileBytes, or any error of ParseJson, throws ConfigError.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// A value as a message shows it: its JSON text, cut short.
std::string ShortJson(const nlohmann::json& j, std::size_t maxChars = 48);

}  // namespace qw
