#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qw {

// Reads a JSON file; a missing file or a syntax error throws ConfigError naming the file and,
// for syntax errors, the line and column.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace qw
