/*
 * Draws world labels and reports their bounds. Draw turns the letter height into screen pixels
 * through the camera, rasterises at a quantised size and has the picture scaled to the exact one.
 * It then stores the drawn size with a hash of the text, and GetBounds trusts that size only while
 * the hash still matches, estimating otherwise.
 */
#include "platform/render/text_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/view_area.hpp"
#include "platform/render/world_box.hpp"
#include "platform/system/screen.hpp"

namespace qw {

// fontSize stays the label's own number, so size tags keep their proportion, while pixelSize
// carries the resolution chosen for this draw.
TextStyle TextMesh::Style(float pixels) const {
    TextStyle s;
    s.font = font.name;
    s.fontSize = static_cast<float>(fontSize);
    s.pixelSize = pixels;
    s.color = Tint(color, material.color);
    s.richText = richText;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    return s;
}

bool TextMesh::GetBounds(Rect& out) const {
    if (text.empty() || fontSize <= 0) return false;
    Vector2 size = drawnSize_;
    if (drawnText_ != std::hash<std::string>{}(text)) {
        // Not drawn yet as it reads now: a rough box from the longest line.
        std::size_t lines = 1, longest = 0, current = 0;
        // Counts characters, not bytes: a byte of the form 10xxxxxx continues a UTF-8 character,
        // so a two-byte letter adds one. "ab\ncde" gives two lines, the longest of 3.
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
                longest = std::max(longest, ++current);
            }
        }
        size = {static_cast<float>(longest) * 0.6f * lineHeight(),
                static_cast<float>(lines) * 1.2f * lineHeight()};
    } else {
        // The stored size already includes the transform's scale, and WorldBox is given the
        // transform as well, so the scale is divided out first. The floor keeps a zero scale from
        // dividing by zero.
        const Vector3 s = transform().lossyScale();
        size = {size.x / std::max(std::fabs(s.x), 1e-6f), size.y / std::max(std::fabs(s.y), 1e-6f)};
    }
    const Vector2 a = AnchorPoint(anchor);
    out = WorldBox(transform(), size, a);
    return true;
}

// Works in screen pixels with y up, and shifts the label sideways only. `shown` is written only
// when interfaceTop is above zero, so the caller must set it to 1 beforehand.
Vector2 TextMesh::FittedAt(const Camera& camera, Vector2 at, Vector2 size, float* shown) const {
    // The interface lays out clear of a notch, and so does its top band.
    const Rect view =
        ViewArea::Of(&camera, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
            .clear;
    // A 540 x 960 view gives 0.5, so the side margin is 6 pixels.
    const float scale = std::min(view.width / 1080.0f, view.height / 1920.0f);
    const float margin = 12 * scale;
    const Vector2 a = AnchorPoint(anchor);
    const float left = at.x - a.x * size.x;
    const float right = left + size.x;
    // A label wider than the view keeps its middle on the view's middle.
    if (size.x > view.width - 2 * margin)
        at.x += view.center().x - (left + right) / 2;
    else if (left < view.x + margin)
        at.x += view.x + margin - left;
    else if (right > view.xMax() - margin)
        at.x -= right - (view.xMax() - margin);
    if (viewFit.interfaceTop > 0) {
        // With that 0.5, a view top of 960 and interfaceTop 200, the band starts at 860 and the
        // fade spans 30 pixels: a label top at 845 shows by half, at 860 not at all.
        const float band = view.yMax() - viewFit.interfaceTop * scale;
        const float top = at.y + (1 - a.y) * size.y;
        const float fade = 60 * scale;
        *shown = std::clamp((band - top) / std::max(fade, 1e-3f), 0.0f, 1.0f);
    }
    return at;
}

void TextMesh::Draw(RenderContext& context, const Camera& camera) {
    if (text.empty() || fontSize <= 0) return;
    const Transform& t = transform();
    const float ppu = camera.pixelsPerUnit();
    const float exact = lineHeight() * ppu * std::fabs(t.lossyScale().y);
    if (exact < 1) return;
    // Above the cap the texture is stretched instead: an exact size of 800 is rasterised at 512
    // and drawn at 1.5625 times.
    const float raster = std::min(QuantiseTextSize(exact), static_cast<float>(TextCache::kMaxPixelSize));
    const Vector3 at = camera.WorldToScreenPoint(t.position());
    TextStyle style = Style(raster);
    Vector2 where{at.x, at.y};
    if (viewFit.on) {
        float shown = 1;
        const Vector2 size = context.MeasureText(style, text) * (exact / raster);
        where = FittedAt(camera, where, size, &shown);
        if (shown <= 0) return;
        // Fading through alpha keeps the same cached texture, since alpha is not in the cache's
        // key.
        style.color.a *= shown;
    }
    const Rect box = context.DrawText(style, text, where, AnchorPoint(anchor), t.eulerZ(), exact / raster);
    // Size and hash are updated together. The early returns above leave both as they were.
    if (ppu > 0) drawnSize_ = {box.width / ppu, box.height / ppu};
    drawnText_ = std::hash<std::string>{}(text);
}

}  // namespace qw

QW_COMPONENT(qw::TextMesh, qw::Renderer) {
    AddRendererFields(type)
        .QW_FIELD(text)
        .QW_FIELD(font)
        .QW_FIELD(fontSize)
        .QW_FIELD(characterSize)
        .QW_FIELD(color)
        .QW_FIELD(anchor)
        .QW_FIELD(alignment)
        .QW_FIELD(lineSpacing)
        .QW_FIELD(richText);
}
