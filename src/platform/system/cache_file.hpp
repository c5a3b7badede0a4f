#pragma once
// One entry of a cache folder (rendered sounds, rasterised sprites): a key and a payload, with a
// checksum. Whatever is wrong with a file (missing, another key or layout, cut short, damaged) it
// reads as nothing; the caller then makes the payload again and stores it. A store writes a whole
// file beside the entry and renames it into place, so a reader sees the old entry or the new one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

class CacheFile {
  public:
    // Past this no entry is read (the largest sprite is 16 MB of pixels).
    static constexpr std::size_t kMaxEntryBytes = std::size_t{64} << 20;

    // The payload, or nothing: why then says what was wrong (empty when there was no file). A file
    // that is no regular file (a pipe, a device, a folder) is never opened for reading.
    static std::optional<std::vector<unsigned char>> Read(const std::filesystem::path& file,
                                                          std::uint64_t key, std::string* why = nullptr);
    // Creates the folder as needed; false when the entry could not be stored (the next launch
    // then makes the payload again).
    static bool Write(const std::filesystem::path& file, std::uint64_t key,
                      std::span<const unsigned char> payload);

    // "<name>-<key in hex><extension>", with anything but letters, digits, '-' and '_' in the name
    // made '_', so an entry never leaves its folder.
    static std::string EntryName(std::string_view name, std::uint64_t key, std::string_view extension);
    // Removes the other entries of that name in the file's folder, made from older definitions.
    static void RemoveOthers(const std::filesystem::path& file, std::string_view name,
                             std::string_view extension);

    // FNV-1a, for keys.
    static std::uint64_t Hash(std::uint64_t h, std::string_view bytes);
    static constexpr std::uint64_t kHashStart = 14695981039346656037ull;
};

}  // namespace qw
