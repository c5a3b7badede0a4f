#pragma once
// A sound clip named in a scene ("clip:land"); the audio system resolves the name.
#include "platform/core/field_traits.hpp"

namespace qw {

struct ClipAsset {
    static constexpr const char* kind = "clip";
};
using AudioClipAsset = AssetRef<ClipAsset>;

}  // namespace qw
