#pragma once
// Rendered clips kept on disk between launches, so a launch reads samples instead of
// synthesising them. One file per clip, named after it and keyed by a hash of its definition,
// the synthesiser's own sources and the file layout: a change to any of them is a miss, and the
// clip is rendered and stored anew. A damaged, truncated or foreign file is a miss as well,
// never an error and never noise. Storing writes a whole file and renames it into place, so
// another launch reading at the same time sees the old entry or the new one, nothing between.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace qw {

struct ClipDefinition;

class ClipCache {
  public:
    // Nothing is created until the first store.
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The stored samples of exactly this definition, or nothing.
    std::optional<AudioClip> Load(const ClipDefinition& definition) const;
    // Keeps a clip rendered from `definition` and drops older entries of the same name. A
    // folder that cannot be written only means the next launch renders again.
    void Store(const ClipDefinition& definition, const AudioClip& clip) const;

    // Why the payload of an entry is no clip ("no samples", "another sample rate"...), empty when its
    // head and size make one: every count and size is checked before anything is copied.
    static std::string CheckClipPayload(std::span<const unsigned char> payload);
    // Five minutes: no clip of the game comes near, and within what a cache entry may hold.
    static constexpr std::size_t kMaxSamples = std::size_t{5} * 60 * kSynthRate;

    // The entry's file, whether or not it exists.
    std::filesystem::path EntryPath(const ClipDefinition& definition) const;
    static std::uint64_t Key(const ClipDefinition& definition);
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace qw
