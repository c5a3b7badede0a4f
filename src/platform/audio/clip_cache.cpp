/*
 * Turns a rendered clip into the payload of a cache entry, a fixed head followed by the raw
 * floats, and back again. Key and EntryPath decide which file a definition belongs to, and both
 * Load and Store go through them. Load answers nothing for an entry it cannot use, so its caller
 * only has to render again.
 */
#include "platform/audio/clip_cache.hpp"

#include <cmath>
#include <cstring>

#include "platform/audio/synth_parse.hpp"
#include "platform/system/cache_file.hpp"
#include "platform/system/log.hpp"

#ifndef QW_SYNTH_SOURCES_HASH
// Under this fallback the key does not follow the synthesiser's sources, so entries rendered
// before a change to them still match.
#define QW_SYNTH_SOURCES_HASH "unknown"
#endif

namespace qw {

namespace {

constexpr const char* kExtension = ".clip";

// What precedes the samples in an entry's payload.
struct ClipHead {
    std::uint32_t sampleRate = 0;
    std::uint32_t seamlessLoop = 0;
};

}  // namespace

std::uint64_t ClipCache::Key(const ClipDefinition& definition) {
    // The synthesiser's sources are hashed by the build, so a change to how clips sound is a miss.
    std::uint64_t h = CacheFile::Hash(CacheFile::kHashStart, QW_SYNTH_SOURCES_HASH);
    // A zero byte ends the part before it, so name "ab" with text "c" and name "a" with text "bc"
    // hash different bytes. The length is given because a view made from the literal alone would
    // be empty.
    h = CacheFile::Hash(h, std::string_view("\0", 1));
    // The name seeds the clip's noise, so two clips alike but for their names differ.
    h = CacheFile::Hash(h, definition.name);
    h = CacheFile::Hash(h, std::string_view("\0", 1));
    return CacheFile::Hash(h, definition.text);
}

std::filesystem::path ClipCache::EntryPath(const ClipDefinition& definition) const {
    return folder_ / CacheFile::EntryName(definition.name, Key(definition), kExtension);
}

std::optional<AudioClip> ClipCache::Load(const ClipDefinition& definition) const {
    const std::filesystem::path file = EntryPath(definition);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;  // not rendered yet
    std::string why;
    const auto payload = CacheFile::Read(file, Key(definition), &why);
    if (!payload && why.empty()) return std::nullopt;  // gone since
    AudioClip clip;
    ClipHead head;
    // From here on an empty reason means good so far. A missing payload has its reason by now, so
    // the block below runs only with a checked payload.
    if (payload) why = CheckClipPayload(*payload);
    if (why.empty()) {
        std::memcpy(&head, payload->data(), sizeof head);
        // The head takes 8 bytes, so a payload of 88,208 bytes leaves 88,200, which is 22,050
        // floats.
        clip.samples.resize((payload->size() - sizeof head) / sizeof(float));
        std::memcpy(clip.samples.data(), payload->data() + sizeof head, clip.samples.size() * sizeof(float));
        for (std::size_t i = 0; why.empty() && i < clip.samples.size(); ++i)
            if (!std::isfinite(clip.samples[i])) why = "a sample is not a number";
    }
    if (!why.empty()) {
        Debug::Log("audio cache: ignoring the damaged entry " + file.filename().string() + " (" + why +
                   "); rendering it again");
        return std::nullopt;
    }
    clip.name = definition.name;
    clip.sampleRate = kSynthRate;
    clip.seamlessLoop = head.seamlessLoop != 0;
    return clip;
}

std::string ClipCache::CheckClipPayload(std::span<const unsigned char> payload) {
    ClipHead head;
    // This test has to come first: copying the head needs these bytes, and the unsigned
    // subtraction below would wrap round on a shorter payload.
    if (payload.size() < sizeof head) return "no head";
    std::memcpy(&head, payload.data(), sizeof head);
    if (head.sampleRate != static_cast<std::uint32_t>(kSynthRate)) return "another sample rate";
    if (head.seamlessLoop > 1) return "a loop flag that is neither 0 nor 1";
    const std::size_t body = payload.size() - sizeof head;
    if (body == 0) return "no samples";
    if (body % sizeof(float) != 0) return "a cut sample";
    if (body / sizeof(float) > kMaxSamples) return "more samples than a clip has";
    return {};
}

void ClipCache::Store(const ClipDefinition& definition, const AudioClip& clip) const {
    const ClipHead head{static_cast<std::uint32_t>(clip.sampleRate), clip.seamlessLoop ? 1u : 0u};
    std::vector<unsigned char> payload(sizeof head + clip.samples.size() * sizeof(float));
    std::memcpy(payload.data(), &head, sizeof head);
    std::memcpy(payload.data() + sizeof head, clip.samples.data(), clip.samples.size() * sizeof(float));
    // The others are removed only after a successful write, so a failed one leaves the older
    // entries in place.
    const std::filesystem::path file = EntryPath(definition);
    // What an older definition of this clip left behind is never read again.
    if (CacheFile::Write(file, Key(definition), payload))
        CacheFile::RemoveOthers(file, definition.name, kExtension);
}

}  // namespace qw
