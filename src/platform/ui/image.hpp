#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/core/named_enum.hpp"
#include "platform/render/slice_border.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/graphic.hpp"

namespace qw {

enum class ImageType {
    Simple,  // the whole sprite stretched over the rectangle
    Sliced,  // corners kept at their size, edges and middle stretched
};

// A number above zero (a scale that would otherwise divide by zero or turn the picture over).
struct PositiveFloat {
    float value = 1;
    constexpr bool operator==(const PositiveFloat&) const = default;
};

// A picture stretched over its rectangle, or a plain block of its colour without a sprite.
class Image : public Graphic {
  public:
    SpriteRef sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred; simple images only
    ImageType imageType = ImageType::Simple;
    // The sliced insets in sprite pixels. Interface art is drawn at one pixel per canvas unit, so
    // a corner covers `border / pixelsPerUnitMultiplier` canvas units whatever the rectangle's size.
    SliceBorder border;
    PositiveFloat pixelsPerUnitMultiplier;

    void Draw(UiPainter& painter, const Rect& screenRect, float scale) const override;
};

inline constexpr EnumNames<ImageType, 2> kImageTypeNames{"ImageType", {"Simple", "Sliced"}};

template <>
struct FieldTraits<ImageType> : NamedEnumTraits<kImageTypeNames> {};

template <>
struct FieldTraits<PositiveFloat> : NoRefs<PositiveFloat> {
    static const char* name() { return "float"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(PositiveFloat& v, const json& j, const LoadContext&) { v.value = j.get<float>(); }
    static json dump(PositiveFloat v) { return v.value; }
};

}  // namespace qw
