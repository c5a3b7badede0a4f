#pragma once
// A small file read or written whole. A write goes to a file beside the target, reaches the disk
// and is renamed into place: a reader (or the next launch after a kill) sees the old file or the
// new one, never a part.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qw {

struct WholeFileRead {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty when read
};

// Refuses a file larger than maxBytes instead of reading it.
WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);
// Creates the folder as needed. False, with why, when the file could not be written.
bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* why);

}  // namespace qw
