/*
 * Keeps one payload per file as a 40-byte header followed by the raw bytes. Write fills the header
 * from key and payload and hands both parts to WriteOutputFile; Read loads the whole file and
 * passes the payload on once length, magic, layout, key, stated size and checksum have held, in
 * that order. EntryName and RemoveOthers both build on Stem, so the second recognises names made
 * by the first.
 */
#include "platform/system/cache_file.hpp"

#include <array>
#include <cstring>

#include "platform/system/file_access.hpp"
#include "platform/system/output_file.hpp"

namespace qw {

namespace {

// Bump when the layout of an entry file changes.
constexpr std::uint32_t kLayoutVersion = 1;
constexpr std::array<char, 8> kMagic = {'Q', 'W', 'C', 'A', 'C', 'H', 'E', '\0'};
constexpr std::uint64_t kPrime = 1099511628211ull;

// Field order and widths are the file format, in the machine's own byte order: 8 + 4 + 4 + 8 + 8 +
// 8 = 40 bytes. reserved fills what would otherwise be unset padding before key.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t layout = kLayoutVersion;
    std::uint32_t reserved = 0;
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

// Eight bytes at a step: a rendered tune is megabytes, read on every launch.
std::uint64_t Checksum(std::span<const unsigned char> bytes) {
    std::uint64_t h = CacheFile::kHashStart;
    std::size_t i = 0;
    // With 20 bytes, this takes words at 0 and 8, and the loop below takes bytes 16 to 19 singly.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        h = (h ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    return h;
}

std::string Stem(std::string_view name) {
    std::string stem;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        stem += plain ? c : '_';
    }
    return stem + '-';
}

}  // namespace

// The result can be passed back as h to add more bytes. No boundary is mixed in: "ab" then "c"
// hashes like "a" then "bc".
std::uint64_t CacheFile::Hash(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * kPrime;
    return h;
}

std::string CacheFile::EntryName(std::string_view name, std::uint64_t key, std::string_view extension) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the last digit back, four bits a turn. Leading zeros stay, so a key always takes
    // 16 characters, the width RemoveOthers counts on.
    for (int i = 15; i >= 0; --i, key >>= 4) hex[static_cast<std::size_t>(i)] = kDigits[key & 0xf];
    return Stem(name) + hex + std::string(extension);
}

std::optional<std::vector<unsigned char>> CacheFile::Read(const std::filesystem::path& file,
                                                          std::uint64_t key, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<std::vector<unsigned char>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const FileRead read = ReadRegularFile(file, kMaxEntryBytes);
    if (!read.ok()) return refuse(read.missing ? std::string() : read.error);
    Header header;
    if (read.bytes.size() < sizeof header) return refuse("cut short");
    std::memcpy(&header, read.bytes.data(), sizeof header);
    if (header.magic != kMagic || header.layout != kLayoutVersion || header.key != key)
        return refuse("not an entry of this key and layout");
    // The length check above keeps this subtraction from wrapping, and equality here keeps the
    // copy below inside the bytes read.
    if (header.size != read.bytes.size() - sizeof header)
        return refuse("its size is not what its header says");
    const auto* body = reinterpret_cast<const unsigned char*>(read.bytes.data()) + sizeof header;
    std::vector<unsigned char> payload(body, body + header.size);
    if (Checksum(payload) != header.checksum) return refuse("damaged (checksum)");
    return payload;
}

bool CacheFile::Write(const std::filesystem::path& file, std::uint64_t key,
                      std::span<const unsigned char> payload) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    Header header;
    header.key = key;
    header.size = payload.size();
    header.checksum = Checksum(payload);
    // Another launch may store the same entry: each writes its own file, the last rename wins. Whatever
    // is at the entry's name (a pipe, say) is replaced, never written into.
    const std::string why =
        WriteOutputFile(file,
                        {std::string_view(reinterpret_cast<const char*>(&header), sizeof header),
                         std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())},
                        OutputOptions{.writeThroughDevices = false, .sync = false});
    return why.empty();
}

void CacheFile::RemoveOthers(const std::filesystem::path& file, std::string_view name,
                             std::string_view extension) {
    const std::string stem = Stem(name);
    // Requiring the exact length spares entries of longer names: for "door" and ".bin" it is 5 +
    // 16 + 4 = 25, while an entry of "door-open" also starts with "door-" but has 30.
    const std::size_t length = stem.size() + 16 + extension.size();
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(file.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string other = it->path().filename().string();
        // Kept apart from ec, so a file that cannot be removed is passed over and the walk goes
        // on.
        std::error_code ignored;
        if (other.size() == length && other.starts_with(stem) && other.ends_with(extension) &&
            it->path() != file)
            std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace qw
