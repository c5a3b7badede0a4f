/*
 * Draws rectangles, sprites, nine-slices and text through an SDL renderer. Callers give pixels
 * from the bottom left and counterclockwise angles; the drawing methods turn these into SDL's
 * top-left, clockwise form with height_, so SetSize() has to match the target first. Sprite and
 * text textures come from caches and get their tint just before use. Textured drawing ends in
 * Blit(), which also reads the rectangle Clip() left in clip_ and uses a ready-stretched copy
 * where it can.
 */
#include "platform/render/render_context.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/assets/message_catalog.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/render/camera.hpp"

namespace qw {

namespace {

// Clamping comes first because a larger value would wrap in eight bits: 1.2 would give 306, stored
// as 50. Halves round up, so 0.5 becomes 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Keeps the fraction in [0, 1), also for negatives: -0.25 gives 0.75. A tiny negative value plus
// one can round to exactly 1.0f, which the second line turns into 0.
float Wrap01(float v) {
    const float f = v - std::floor(v);
    return f >= 1.0f ? 0.0f : f;
}

// A part of a wrapped texture: [u0, u1] x [v0, v1] of the sprite (from its bottom left) shows
// [su0, su1] x [sv0, sv1] of the texture (also from the bottom left).
struct Piece {
    float u0, u1, v0, v1;
    float su0, su1, sv0, sv1;
};

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), text_(renderer), stretch_(renderer) {}

void RenderContext::SetSize(int width, int height) {
    // At least one pixel each way, so the frame and the pixel count Blit() hands to the stretch
    // cache are never empty.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RenderContext::Clip(const Rect& r) {
    // An empty rectangle switches clipping off rather than hiding everything. Blit() reads the
    // zeroed clip_ as the whole frame.
    if (r.width <= 0 || r.height <= 0) {
        clip_ = {};
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges are rounded, not sizes, so clips that share an edge still meet: x = 10.4 with width
    // 10.4 runs from 10 to 21.
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
    // SDL wants the top edge: on a 720 pixel high screen, y from 100 to 150 becomes y = 570 with
    // height 50.
    clip_ = {x0, height_ - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void RenderContext::FillRect(const Rect& r, Color c) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    // An opaque colour replaces what is below, so blending would add work without changing the
    // result.
    SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    const SDL_FRect f{r.x, static_cast<float>(height_) - r.yMax(), r.width, r.height};
    SDL_RenderFillRectF(renderer_, &f);
}

void RenderContext::Blit(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& src,
                         const SDL_FRect& dst, float angle, SDL_FPoint centre, SDL_RendererFlip flip) {
    // Slices and wrapped pieces can round down to nothing; they are dropped here.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    // Turning and mirroring need the extended copy; the cached copies below serve upright drawing
    // only.
    if (angle != 0 || flip != SDL_FLIP_NONE) {
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, &centre, flip);
        return;
    }
    // The plain copy is the fast path of the software renderer, faster still without stretching.
    // The rectangle is cut to whole pixels the way SDL's software renderer cuts it.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    const SDL_Rect frame = clip_.w > 0 ? clip_ : SDL_Rect{0, 0, width_, height_};
    const StretchCache::Copy copy = stretch_.Get(texture, serial, src, whole, frame, width_ * height_);
    // Without a cached copy the texture is stretched directly.
    if (!copy.texture) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // The copy is a texture of its own with its own modulation, so the tint set on the original is
    // carried over at each draw.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureColorMod(copy.texture, r, g, b);
    SDL_SetTextureAlphaMod(copy.texture, a);
    SDL_RenderCopy(renderer_, copy.texture, &copy.src, &copy.dst);
}

void RenderContext::DrawSprite(const SpriteRef& sprite, const SpriteQuad& quad) {
    if (const SpriteInfo* info = SpriteLibrary::Find(sprite)) DrawSprite(*info, quad);
}

void RenderContext::DrawSprite(const SpriteInfo& sprite, const SpriteQuad& q) {
    // Only a zero size draws nothing; a negative one means mirrored.
    if (q.color.a <= 0 || q.size.x == 0 || q.size.y == 0) return;
    const SpriteTextures::Texture t = sprites_.Get(sprite, q.size.x, q.size.y);
    if (!t.texture) return;
    // Modulation stays on the cached texture between draws, so it is set every time, white
    // included, or the previous user's tint would show.
    SDL_SetTextureColorMod(t.texture, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(q.color.a));

    const bool flipX = q.size.x < 0, flipY = q.size.y < 0;
    const float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
    const Vector2 pivot = q.pivot ? *q.pivot : sprite.pivot;
    // The pivot in the drawn rectangle, measured from its top left like SDL measures.
    const float px = (flipX ? 1 - pivot.x : pivot.x) * w;
    // pivot.y counts from the bottom and py from the top: 0.25 of a height of 100 gives 75, or 25
    // when flipped, because the pivot mirrors with the picture.
    const float py = (flipY ? pivot.y : 1 - pivot.y) * h;
    const float left = q.position.x - px, top = static_cast<float>(height_) - q.position.y - py;
    const auto flip =
        static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    const float angle = -q.rotation;  // SDL turns clockwise on a y-down screen

    // Whole-number offsets wrap to 0 and take the single-blit path.
    const float ou = Wrap01(q.uvOffset.x), ov = Wrap01(q.uvOffset.y);
    if (ou == 0 && ov == 0) {
        Blit(t.texture, t.serial, {0, 0, t.width, t.height}, {left, top, w, h}, angle, {px, py}, flip);
        return;
    }
    // A scrolled texture is drawn as up to four pieces that meet where the picture wraps.
    std::array<Piece, 4> pieces{};
    std::size_t n = 0;
    // With ou = 0.25 the cuts are 0, 0.75 and 1: the first piece shows the texture from 0.25 to 1,
    // the second from 0 to 0.25.
    const float us[3] = {0, 1 - ou, 1}, vs[3] = {0, 1 - ov, 1};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            Piece p{us[i], us[i + 1], vs[j], vs[j + 1], 0, 0, 0, 0};
            // An axis that does not scroll has an empty second span, which leaves two pieces
            // instead of four.
            if (p.u1 - p.u0 <= 0 || p.v1 - p.v0 <= 0) continue;
            p.su0 = i == 0 ? ou : 0;
            p.su1 = p.su0 + (p.u1 - p.u0);
            p.sv0 = j == 0 ? ov : 0;
            p.sv1 = p.sv0 + (p.v1 - p.v0);
            pieces[n++] = p;
        }
    const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
    for (std::size_t k = 0; k < n; ++k) {
        const Piece& p = pieces[k];
        const int sx0 = static_cast<int>(std::lround(p.su0 * tw)),
                  sx1 = static_cast<int>(std::lround(p.su1 * tw));
        // Texture rows count from the top, so the piece's upper edge, sv1, gives the first row.
        const int sy0 = static_cast<int>(std::lround((1 - p.sv1) * th));
        const int sy1 = static_cast<int>(std::lround((1 - p.sv0) * th));
        // Where the piece lands in the drawn rectangle, fractions from its top left.
        const float dx0 = flipX ? 1 - p.u1 : p.u0, dx1 = flipX ? 1 - p.u0 : p.u1;
        // Flipping moves each piece to the opposite side while Blit() mirrors its content; both
        // are needed for the whole picture to come out mirrored.
        const float dy0 = flipY ? p.v0 : 1 - p.v1, dy1 = flipY ? p.v1 : 1 - p.v0;
        const SDL_FRect dst{left + dx0 * w, top + dy0 * h, (dx1 - dx0) * w, (dy1 - dy0) * h};
        // The pivot is restated from each piece's own corner, so all pieces turn about one common
        // point, even one outside the piece.
        Blit(t.texture, t.serial, {sx0, sy0, sx1 - sx0, sy1 - sy0}, dst, angle, {px - dx0 * w, py - dy0 * h},
             flip);
    }
}

void RenderContext::DrawSliced(const SpriteRef& sprite, const Rect& r, float border, float borderScale,
                               Color color) {
    DrawSliced(sprite, r, SliceBorder{border, border, border, border}, borderScale, color);
}

void RenderContext::DrawSliced(const SpriteRef& sprite, const Rect& r, const SliceBorder& border,
                               float borderScale, Color color) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    // Written as !(borderScale > 0) so that NaN is refused along with zero and negative scales.
    if (!info || info->width <= 0 || info->height <= 0 || color.a <= 0 || r.width <= 0 || r.height <= 0 ||
        !(borderScale > 0))
        return;
    // The size asked for follows borderScale and not the rectangle, since that is the scale the
    // corners are drawn at.
    const auto natural = static_cast<float>(std::max(info->width, info->height));
    const SpriteTextures::Texture t = sprites_.Get(*info, natural * borderScale, natural * borderScale);
    if (!t.texture) return;
    SDL_SetTextureColorMod(t.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(color.a));
    const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
    // Borders are given in the sprite's own pixels, while the texture may be another size: a
    // sprite 100 wide in a texture 200 wide has kx = 2, so a border of 12 cuts at column 24.
    const float kx = tw / static_cast<float>(info->width), ky = th / static_cast<float>(info->height);
    // Both sides are cut on whole pixels, so the nine pieces meet without seams or overlaps.
    auto whole = [](std::array<float, 4> cuts) {
        std::array<int, 4> out{};
        for (std::size_t i = 0; i < 4; ++i) out[i] = static_cast<int>(std::lround(cuts[i]));
        return out;
    };
    // Texture columns from the left and rows from the bottom, like the screen's.
    const std::array<int, 4> sx = whole(SliceCuts(0, tw, border.left * kx, border.right * kx));
    const std::array<int, 4> sy = whole(SliceCuts(0, th, border.bottom * ky, border.top * ky));
    // Corners keep their size unless the rectangle is too small for them.
    const std::array<int, 4> dx =
        whole(SliceCuts(r.x, r.width, border.left * borderScale, border.right * borderScale));
    const std::array<int, 4> dy =
        whole(SliceCuts(r.y, r.height, border.bottom * borderScale, border.top * borderScale));
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            // Row j counts from the bottom, so the cell's upper cut, j + 1, gives the top edge in
            // both texture and screen.
            const SDL_Rect src{sx[i], t.height - sy[j + 1], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_FRect dst{static_cast<float>(dx[i]), static_cast<float>(height_ - dy[j + 1]),
                                static_cast<float>(dx[i + 1] - dx[i]), static_cast<float>(dy[j + 1] - dy[j])};
            Blit(t.texture, t.serial, src, dst, 0, {}, SDL_FLIP_NONE);
        }
}

void RenderContext::DrawSpriteWorld(const Camera& camera, const SpriteInfo& sprite, Vector3 position,
                                    float rotation, Vector2 scale, Color color, Vector2 uvOffset) {
    const float ppu = camera.pixelsPerUnit();
    const Vector2 units = sprite.sizeUnits(ProjectSettings::Active().pixelsPerUnit);
    SpriteQuad q;
    const Vector3 s = camera.WorldToScreenPoint(position);
    q.position = {s.x, s.y};
    // Units times scale times pixels per unit: 2 units at scale 1.5 and 72 pixels per unit make
    // 216 pixels. A negative scale stays negative and so mirrors the sprite.
    q.size = {units.x * scale.x * ppu, units.y * scale.y * ppu};
    q.rotation = rotation;
    q.color = color;
    q.uvOffset = uvOffset;
    DrawSprite(sprite, q);
}

// The view returned may lie in translated_, which the next translated text reuses, so it must be
// consumed before then.
std::string_view RenderContext::Shown(const TextStyle& style, std::string_view text) {
    if (!style.translate) return text;
    if (translated_.capacity() < 256) translated_.reserve(256);
    return TranslateText(MessageCatalog::Active(), text, translated_);
}

Vector2 RenderContext::MeasureText(const TextStyle& style, std::string_view text) {
    // Measures the translated text, the same string DrawText() shows, so layout and drawing agree.
    const TextCache::Texture t = text_.Measure(style, Shown(style, text));
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

Rect RenderContext::DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                             float rotation, float scale) {
    const TextCache::Texture t = text_.Get(style, Shown(style, text));
    const float w = static_cast<float>(t.width) * scale, h = static_cast<float>(t.height) * scale;
    // The anchor is the fraction of the box that lands on `at`: a text 120 wide at x = 400 with
    // anchor.x = 0.5 starts at 340. The box ignores rotation and is returned even when nothing is
    // drawn, so callers can still lay out by it.
    const Rect box{at.x - anchor.x * w, at.y - anchor.y * h, w, h};
    if (!t.texture || style.color.a <= 0) return box;
    // The watcher gets the text before translation and can hold the drawing back by returning
    // false.
    if (watch_ && !watch_->Drawing(style, text, box)) return box;
    // The colour's red, green and blue are in the texture; alpha only blends it.
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, Byte(style.color.a));
    // The turning point is the anchor, measured from the top left as SDL expects.
    const float ax = anchor.x * box.width, ay = (1 - anchor.y) * box.height;
    const SDL_FRect dst{box.x, static_cast<float>(height_) - box.yMax(), box.width, box.height};
    Blit(t.texture, t.serial, {0, 0, t.width, t.height}, dst, -rotation, {ax, ay}, SDL_FLIP_NONE);
    return box;
}

}  // namespace qw

namespace qw {

void RenderContext::DrawSpriteInRect(const SpriteRef& sprite, const Rect& r, Color color,
                                     bool preserveAspect) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    if (!info || r.width <= 0 || r.height <= 0) return;
    SpriteQuad q;
    q.position = r.center();
    q.size = {r.width, r.height};
    if (preserveAspect) {
        // The smaller ratio makes both sides fit: a 200 x 100 sprite in a 100 x 100 rectangle gets
        // k = 0.5 and is drawn 100 x 50, centred.
        const float k =
            std::min(r.width / static_cast<float>(info->width), r.height / static_cast<float>(info->height));
        q.size = {static_cast<float>(info->width) * k, static_cast<float>(info->height) * k};
    }
    q.color = color;
    // Replaces the sprite's own pivot, because the position is the rectangle's centre.
    q.pivot = Vector2{0.5f, 0.5f};
    DrawSprite(*info, q);
}

Rect RenderContext::DrawFittedText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                                   float maxWidth) {
    const float width = MeasureText(style, text).x;
    // Text is only ever shrunk: 300 pixels in a maxWidth of 200 are drawn at two thirds, in height
    // as well, while narrower text keeps scale 1.
    return DrawText(style, text, at, anchor, 0, width > maxWidth && width > 0 ? maxWidth / width : 1.0f);
}

Rect RenderContext::DrawTextInRect(const TextStyle& style, std::string_view text, const Rect& r,
                                   TextAnchor anchor) {
    const Vector2 a = AnchorPoint(anchor);
    // One fraction serves twice, as the point in the rectangle and as the text's anchor: {1, 1}
    // puts the text's top right corner on the rectangle's.
    return DrawText(style, text, {r.x + a.x * r.width, r.y + a.y * r.height}, a);
}

}  // namespace qw
