/*
 * Turns a styled string into a texture once and hands out that texture until the label goes idle
 * or has to make room. Get builds a key, searches the live slots and, on a miss, runs Layout and
 * then Compose, which work through pieces_: Layout fills it with placed bits of text and Compose
 * draws them. Measure needs no texture, so it stops after Layout. The first used_ slots are the
 * live ones, and they age only through calls to NextFrame.
 */
#include "platform/render/text_cache.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_serial.hpp"

namespace qw {

namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::size_t Mix(std::size_t h, std::size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Room each slot keeps for its key: longer labels still work, they just allocate on a miss.
constexpr std::size_t kTextRoom = 48;
constexpr std::size_t kFontRoom = 24;

}  // namespace

// The slots all exist from the start, so entries_ never grows. The renderer is borrowed, and the
// textures belong to it.
TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer), entries_(kCapacity) {
    for (Entry& e : entries_) {
        e.text.reserve(kTextRoom);
        e.font.reserve(kFontRoom);
    }
    runs_.reserve(16);
    pieces_.reserve(32);
    lines_.reserve(8);
    scratch_.reserve(kTextRoom);
}

std::size_t TextCache::Hash(const KeyView& k) {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h = Mix(h, std::hash<std::string_view>{}(k.font));
    h = Mix(h, static_cast<std::size_t>(k.size));
    h = Mix(h, k.rgb);
    return Mix(h, k.layout);
}

bool TextCache::Entry::Matches(std::size_t h, const KeyView& k) const {
    return hash == h && size == k.size && rgb == k.rgb && layout == k.layout && text == k.text &&
           font == k.font;
}

// The key's views point into the caller's text and the style's font name, so it is good only while
// both live; Get copies them into the slot.
TextCache::KeyView TextCache::MakeKey(const TextStyle& s, std::string_view text) {
    KeyView k;
    k.text = text;
    k.font = s.font;
    k.size = std::clamp(static_cast<int>(std::lround(s.rasterSize())), 1, kMaxPixelSize);
    // <size=N> is relative to the label's nominal size, so that size takes part as well.
    k.size |= std::clamp(static_cast<int>(std::lround(s.fontSize)), 0, 0xffff) << 16;
    k.rgb = (std::uint32_t{Channel(s.color.r)} << 16) | (std::uint32_t{Channel(s.color.g)} << 8) |
            Channel(s.color.b);
    const auto spacing =
        static_cast<std::uint32_t>(std::clamp(std::lround(s.lineSpacing * 100.0f), 0l, 1023l));
    const auto wrap = static_cast<std::uint32_t>(std::clamp(std::lround(s.wrapWidth), 0l, 0x3ffffl));
    // Bit 0 is bold, bit 1 rich text, bits 2 and 3 the alignment, bits 4 to 13 the spacing in
    // hundredths and the top 18 the wrap width; the clamps above keep the numbers inside their
    // bits. Rich, centred text at spacing 1 without wrapping gives 2 + 4 + 1600 = 1606.
    k.layout = (s.bold ? 1u : 0u) | (s.richText ? 2u : 0u) |
               (static_cast<std::uint32_t>(s.alignment) & 3u) << 2 | spacing << 4 | wrap << 14;
    return k;
}

TextCache::Entry* TextCache::Find(const KeyView& key) {
    const std::size_t h = Hash(key);
    for (std::size_t i = 0; i < used_; ++i)
        if (entries_[i].Matches(h, key)) return &entries_[i];
    return nullptr;
}

// Live slots are kept at the front, so lookups walk only those.
void TextCache::Release(Entry& e) {
    // Needs used_ above 0. The dead slot trades places with the last live one, so its strings keep
    // their room for a later label, and e then names the label that was moved in.
    e.used = false;
    e.texture.reset();
    e.width = e.height = 0;
    Entry& last = entries_[used_ - 1];
    if (&e != &last) std::swap(e, last);
    --used_;
}

TextCache::Entry& TextCache::FreeSlot() {
    if (used_ == entries_.size()) {
        // Full: the label used least recently makes room.
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < used_; ++i)
            if (entries_[i].lastUsed < entries_[oldest].lastUsed) oldest = i;
        Release(entries_[oldest]);
    }
    return entries_[used_++];
}

void TextCache::Clear() {
    while (used_ > 0) Release(entries_[used_ - 1]);
}

void TextCache::NextFrame() {
    ++frame_;
    // Runs backwards because Release moves the last live slot into the gap: that one has been
    // checked already, while a forward loop would skip it. A label last used in frame 10 stays
    // through frame 100 and goes in 101.
    for (std::size_t i = used_; i-- > 0;)
        if (frame_ - entries_[i].lastUsed > kIdleFrames) Release(entries_[i]);
}

TextCache::Texture TextCache::Get(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    const KeyView key = MakeKey(style, text);
    if (Entry* hit = Find(key)) {
        ++hits_;
        hit->lastUsed = frame_;
        return {hit->texture.get(), hit->width, hit->height, hit->serial};
    }
    const Texture size = Layout(style, text);
    TexturePtr texture;
    if (size.width > 0 && size.height > 0) {
        SurfacePtr surface = Compose(size.width, size.height);
        ++rasterisations_;
        if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
    }
    // A label that could not be drawn is stored too, with a null texture and zero size, so the
    // failed work is not repeated on the next call.
    Entry& e = FreeSlot();
    e.used = true;
    e.hash = Hash(key);
    e.text.assign(key.text);
    e.font.assign(key.font);
    e.size = key.size;
    e.rgb = key.rgb;
    e.layout = key.layout;
    e.width = texture ? size.width : 0;
    e.height = texture ? size.height : 0;
    e.serial = texture ? NewTextureSerial() : 0;
    e.texture = std::move(texture);
    e.lastUsed = frame_;
    return {e.texture.get(), e.width, e.height, e.serial};
}

TextCache::Texture TextCache::Measure(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    // A hit here leaves lastUsed alone, so measuring does not keep a texture alive.
    if (const Entry* hit = Find(MakeKey(style, text))) return {nullptr, hit->width, hit->height};
    return Layout(style, text);
}

TextCache::Texture TextCache::Layout(const TextStyle& style, std::string_view text) {
    pieces_.clear();
    ParseRichText(text, style.richText, runs_);
    const float raster = std::clamp(style.rasterSize(), 1.0f, static_cast<float>(kMaxPixelSize));
    // Turns sizes in tags into pixels: with fontSize 32 rasterised at 64 the scale is 2, and a
    // size tag of 16 comes out at 32 pixels.
    const float scale = style.fontSize > 0 ? raster / style.fontSize : 1.0f;
    const int basePx = static_cast<int>(std::lround(raster));
    TTF_Font* baseFont = fonts_.Get(style.font, style.bold, basePx);
    if (!baseFont) return {};
    // Opaque, as the key has no alpha. A colour tag does keep its alpha, since the tag is part of
    // the text and so of the key.
    const SDL_Color baseColor{Channel(style.color.r), Channel(style.color.g), Channel(style.color.b), 255};
    const int wrap = static_cast<int>(std::lround(style.wrapWidth));

    std::vector<Line>& lines = lines_;
    lines.clear();
    lines.push_back({});
    auto grow = [&](Line& l, TTF_Font* f) {
        l.ascent = std::max(l.ascent, TTF_FontAscent(f));
        l.height = std::max(l.height, TTF_FontLineSkip(f));
    };
    auto measure = [&](TTF_Font* f, std::string_view s) {
        scratch_.assign(s);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, scratch_.c_str(), &w, &h);
        return w;
    };
    auto place = [&](TTF_Font* f, std::string_view s, SDL_Color c) {
        Line& l = lines.back();
        const int w = measure(f, s);
        pieces_.push_back({f, s, c, l.width, 0, w});
        l.width += w;
        grow(l, f);
    };
    auto newLine = [&] {
        lines.push_back({});
        lines.back().firstPiece = pieces_.size();
    };

    for (const TextRun& run : runs_) {
        if (run.lineBreak) {
            // A line with nothing on it still takes the base font's height.
            if (lines.back().height == 0) grow(lines.back(), baseFont);
            newLine();
            continue;
        }
        const int px = run.size > 0
                           ? std::clamp(static_cast<int>(std::lround(static_cast<float>(run.size) * scale)),
                                        1, kMaxPixelSize)
                           : basePx;
        TTF_Font* font = fonts_.Get(style.font, style.bold || run.bold, px);
        if (!font) continue;
        SDL_Color c = baseColor;
        if (run.hasColor)
            c = {Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
        if (wrap <= 0) {
            place(font, run.text, c);
            continue;
        }
        // Word by word, each with the spaces after it; a word too long for a line stands alone.
        std::string_view rest = run.text;
        while (!rest.empty()) {
            std::size_t end = rest.find(' ');
            end = end == std::string_view::npos ? rest.size() : rest.find_first_not_of(' ', end);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view word = rest.substr(0, end);
            const std::size_t trimmed = word.find_last_not_of(' ');
            const std::string_view ink =
                trimmed == std::string_view::npos ? word : word.substr(0, trimmed + 1);
            // Only the ink has to fit, so spaces at the end of a line may hang over. With wrap 100
            // and 80 taken, ink of 20 stays and 21 moves down. The test for a width above 0 keeps
            // an overlong word from leaving an empty line above it.
            if (lines.back().width > 0 && lines.back().width + measure(font, ink) > wrap) newLine();
            place(font, word, c);
            rest.remove_prefix(end);
        }
    }
    if (lines.back().height == 0) grow(lines.back(), baseFont);

    int width = 0, height = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float align = style.alignment == TextAlignment::Center  ? 0.5f
                        : style.alignment == TextAlignment::Right ? 1.0f
                                                                  : 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const std::size_t last = i + 1 < lines.size() ? lines[i + 1].firstPiece : pieces_.size();
        // Spare width goes to the left by the alignment's share: in a width of 100, a centred line
        // of 60 moves 20.
        const int shift = static_cast<int>(std::lround(static_cast<float>(width - l.width) * align));
        for (std::size_t p = l.firstPiece; p < last; ++p) {
            pieces_[p].x += shift;
            // Puts the fonts of a line on one baseline: with ascents 30 and 20, the smaller piece
            // starts 10 lower.
            pieces_[p].y = height + l.ascent - TTF_FontAscent(pieces_[p].font);
        }
        const int step = static_cast<int>(std::lround(static_cast<float>(l.height) * style.lineSpacing));
        // Spacing acts between lines; the last one counts in full, so tight spacing does not cut
        // it off. Two lines of 40 at spacing 1.5 make 60 + 40 = 100.
        height += i + 1 < lines.size() ? step : l.height;
    }
    return {nullptr, width, height};
}

// Draws whatever pieces_ holds, so it has to follow the Layout that gave this size, while the text
// is still alive.
SurfacePtr TextCache::Compose(int width, int height) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    for (const Piece& p : pieces_) {
        if (p.text.empty() || p.text.find_first_not_of(' ') == std::string_view::npos) continue;
        scratch_.assign(p.text);
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(p.font, scratch_.c_str(), p.color));
        if (!glyphs) continue;
        // Pieces sit side by side: copying keeps the glyph edges' own alpha.
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{p.x, p.y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, out.get(), &at);
    }
    return out;
}

}  // namespace qw
