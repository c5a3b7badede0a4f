#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qw::fuzz {

// A folder of this process for the files an input is written to, made once.
const std::filesystem::path& WorkDir();
// Writes the input to a file under WorkDir() and returns its path.
std::filesystem::path WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size);
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
// Registers every component, quietens the log; once.
void Prepare();

}  // namespace qw::fuzz
