#include "platform/audio/clip_cache.hpp"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "platform/audio/synth_parse.hpp"
#include "platform/system/log.hpp"

#ifndef QW_SYNTH_SOURCES_HASH
#define QW_SYNTH_SOURCES_HASH "unknown"
#endif

namespace qw {

namespace {

// Bump when the entry layout below changes. The synthesiser's sources are hashed by the build
// (QW_SYNTH_SOURCES_HASH), so a change to how clips sound needs nothing here.
constexpr std::uint32_t kLayoutVersion = 1;
constexpr std::array<char, 8> kMagic = {'Q', 'W', 'C', 'L', 'I', 'P', '\0', '\0'};
constexpr const char* kExtension = ".clip";

struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t layout = kLayoutVersion;
    std::uint32_t sampleRate = 0;
    std::uint64_t key = 0;
    std::uint64_t frames = 0;
    std::uint64_t checksum = 0;
    std::uint32_t seamlessLoop = 0;
    std::uint32_t reserved = 0;
};
static_assert(sizeof(Header) == 48, "the header is written as it lies in memory");

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
    return h;
}

// Word by word: the run music is over a million samples and this runs on every launch.
std::uint64_t Checksum(std::span<const float> samples) {
    std::uint64_t h = kFnvOffset;
    for (float s : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        h = (h ^ bits) * kFnvPrime;
    }
    return h;
}

// Clip names are identifiers, but a file name must never climb out of the folder.
std::string FileStem(std::string_view name) {
    std::string stem;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        stem += plain ? c : '_';
    }
    return stem + '-';
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
    return text;
}

}  // namespace

std::uint64_t ClipCache::Key(const ClipDefinition& definition) {
    std::uint64_t h = kFnvOffset;
    h = Fnv(h, QW_SYNTH_SOURCES_HASH);
    h = Fnv(h, std::string_view("\0", 1));
    // The name seeds the clip's noise, so two clips alike but for their names differ.
    h = Fnv(h, definition.name);
    h = Fnv(h, std::string_view("\0", 1));
    return Fnv(h, definition.text);
}

std::filesystem::path ClipCache::EntryPath(const ClipDefinition& definition) const {
    return folder_ / (FileStem(definition.name) + Hex(Key(definition)) + kExtension);
}

std::optional<AudioClip> ClipCache::Load(const ClipDefinition& definition) const {
    const std::filesystem::path file = EntryPath(definition);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;  // not rendered yet
    std::ifstream in(file, std::ios::binary);
    Header header;
    if (!in || size < sizeof header || !in.read(reinterpret_cast<char*>(&header), sizeof header))
        return std::nullopt;

    AudioClip clip;
    const bool sane = header.magic == kMagic && header.layout == kLayoutVersion &&
                      header.key == Key(definition) && header.sampleRate == kSynthRate &&
                      header.frames == (size - sizeof header) / sizeof(float) &&
                      (size - sizeof header) % sizeof(float) == 0;
    if (sane) {
        clip.samples.resize(header.frames);
        in.read(reinterpret_cast<char*>(clip.samples.data()),
                static_cast<std::streamsize>(header.frames * sizeof(float)));
    }
    bool intact = sane && in && Checksum(clip.samples) == header.checksum;
    for (std::size_t i = 0; intact && i < clip.samples.size(); ++i) intact = std::isfinite(clip.samples[i]);
    if (!intact) {
        Debug::Log("audio cache: ignoring the damaged entry " + file.filename().string());
        return std::nullopt;
    }
    clip.name = definition.name;
    clip.sampleRate = kSynthRate;
    clip.seamlessLoop = header.seamlessLoop != 0;
    return clip;
}

void ClipCache::Store(const ClipDefinition& definition, const AudioClip& clip) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    const std::filesystem::path file = EntryPath(definition);
    Header header;
    header.sampleRate = static_cast<std::uint32_t>(clip.sampleRate);
    header.key = Key(definition);
    header.frames = clip.samples.size();
    header.checksum = Checksum(clip.samples);
    header.seamlessLoop = clip.seamlessLoop ? 1u : 0u;

    // Another launch may be storing the same entry: each writes its own file, the last rename wins.
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(clip.samples.data()),
                  static_cast<std::streamsize>(clip.samples.size() * sizeof(float)));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return;
    }

    // What an older definition of this clip left behind is never read again.
    const std::string stem = FileStem(definition.name);
    const std::size_t entryLength = stem.size() + 16 + std::strlen(kExtension);
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string other = it->path().filename().string();
        std::error_code ignored;
        if (other.size() == entryLength && other.starts_with(stem) && other.ends_with(kExtension) &&
            it->path() != file)
            std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace qw
