/*
 * Gives sprite and font references distinct AssetRef types, each tag carrying its kind string.
 */
#pragma once
#include "platform/core/field_traits.hpp"

namespace qw {

struct SpriteTag {
    static constexpr const char* kind = "sprite";
};
using SpriteRef = AssetRef<SpriteTag>;

struct FontTag {
    static constexpr const char* kind = "font";
};
using FontRef = AssetRef<FontTag>;

}  // namespace qw
