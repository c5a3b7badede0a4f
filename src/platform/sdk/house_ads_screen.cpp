/*
 * Draws the house ads' banner strip and full-screen placard, and takes over input while a placard
 * is up. Each frame BeginFrame passes the input through InterceptIn, which may close the placard;
 * the paint passes then read what is left of the ad state. Input and painting both build their
 * layout from the view's clear area, so the close control is hit where it is drawn.
 */
#include "platform/sdk/house_ads_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/input.hpp"
#include "platform/render/flat_shapes.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/text_style.hpp"
#include "platform/render/view_area.hpp"
#include "platform/sdk/house_ads.hpp"

namespace qw {

namespace {

// Layout numbers are in these units, with y growing upwards.
constexpr Vector2 kDesign{1080, 1920};

// The warm, flat palette of the game's own screens.
constexpr Color kBackdrop{0.16f, 0.09f, 0.13f, 0.86f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.32f};
constexpr Color kInk{0.25f, 0.14f, 0.09f, 1.0f};
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1.0f};
constexpr Color kCreamShade{0.94f, 0.85f, 0.70f, 1.0f};
constexpr Color kCarrot{0.96f, 0.55f, 0.19f, 1.0f};
// Behind cream words: deep enough for 4.5:1.
constexpr Color kCarrotDeep{0.70f, 0.30f, 0.10f, 1.0f};
constexpr Color kCarrotLight{1.0f, 0.72f, 0.38f, 1.0f};
constexpr Color kSun{1.0f, 0.80f, 0.30f, 1.0f};
constexpr Color kLeaf{0.44f, 0.71f, 0.30f, 1.0f};
constexpr Color kLeafLight{0.62f, 0.84f, 0.45f, 1.0f};
constexpr Color kTomato{0.90f, 0.33f, 0.25f, 1.0f};

// Centres the scaled design in the area, so the axis with room to spare gets equal margins. In a
// 1080 by 2400 area the scale is 1 and oy is 240, so the card's y of 330 lands at 570.
Rect Design(const HouseAdsLayout& l, const Rect& area, float x, float y, float w, float h) {
    const float ox = area.x + (area.width - kDesign.x * l.scale) * 0.5f;
    const float oy = area.y + (area.height - kDesign.y * l.scale) * 0.5f;
    return {ox + x * l.scale, oy + y * l.scale, w * l.scale, h * l.scale};
}

Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// Rich text is off, so markup in the configured words is not interpreted.
TextStyle Style(float pixels, Color color, bool bold, float wrap = 0) {
    TextStyle s;
    s.fontSize = pixels;
    s.color = color;
    s.bold = bold;
    s.richText = false;
    s.alignment = TextAlignment::Center;
    s.wrapWidth = wrap;
    return s;
}

bool IsVideo(PlacardKind kind) {
    return kind != PlacardKind::Interstitial;
}

}  // namespace

HouseAdsLayout HouseAdsLayout::Within(const Rect& area) {
    HouseAdsLayout l;
    // The smaller ratio keeps the whole design inside the area: 540 by 1200 gives min(0.5, 0.625)
    // = 0.5. The floor keeps the scale positive when the area is empty.
    l.scale = std::max(0.01f, std::min(area.width / kDesign.x, area.height / kDesign.y));
    l.card = Design(l, area, 90, 330, 900, 1260);
    l.close = Design(l, area, 820, 1420, 140, 140);
    l.art = Design(l, area, 340, 860, 400, 400);
    l.bar = Design(l, area, 190, 520, 700, 60);
    // Only the strip's height follows the scale; its width is the full area, not the centred
    // design.
    const float strip = 170 * l.scale;
    l.bannerBottom = {area.x, area.y, area.width, strip};
    l.bannerTop = {area.x, area.yMax() - strip, area.width, strip};
    return l;
}

// Returns true only in the call that closes the placard. With no placard up the input passes
// through untouched.
bool HouseAdsScreen::InterceptIn(InputState& input, const Rect& area) {
    if (!ads_.PlacardUp()) {
        clicks_.Forget();
        return false;
    }
    const Rect close = HouseAdsLayout::Within(area).close;
    // Clicks and Escape must be read before Withhold takes the frame's input away.
    const std::optional<ModalClicks::Click> click = clicks_.Read(input);
    const bool pressed =
        input.keysDown[static_cast<std::size_t>(KeyCode::Escape)] || (click && click->On(close));
    // Nothing of this frame reaches the game under the placard.
    input.Withhold();
    // The countdown is not checked here: a placard may be closed early, and ClosePlacard works out
    // how it ended.
    if (pressed) ads_.ClosePlacard();
    return pressed;
}

void HouseAdsScreen::BeginFrame(Engine&) {
    InterceptIn(Input::state(), ViewArea::Main().clear);
}

void HouseAdsScreen::PaintScreen(RenderContext& context) {
    if (!ads_.VisibleBanner()) return;
    const ViewArea view =
        ViewArea::Main({static_cast<float>(context.width()), static_cast<float>(context.height())});
    context.Clip(view.whole);
    PaintBanner(context, HouseAdsLayout::Within(view.clear));
    context.Clip({});
}

void HouseAdsScreen::PaintModal(RenderContext& context) {
    if (!ads_.PlacardUp()) return;
    const ViewArea view =
        ViewArea::Main({static_cast<float>(context.width()), static_cast<float>(context.height())});
    context.Clip(view.whole);
    // The card stays within the clear area, while the backdrop gets the whole view so that no edge
    // of the game shows undimmed.
    PaintPlacard(context, HouseAdsLayout::Within(view.clear), view.whole);
    context.Clip({});
}

void HouseAdsScreen::PaintBanner(RenderContext& context, const HouseAdsLayout& l) {
    const std::optional<AdPosition> position = ads_.VisibleBanner();
    // Checked here too, since the position is dereferenced below.
    if (!position) return;
    const Rect strip = *position == AdPosition::Bottom ? l.bannerBottom : l.bannerTop;
    const float s = l.scale;
    // Ink fills the whole strip first; the body then leaves 8 units of it showing as a line on the
    // side facing the game.
    context.FillRect(strip, kInk);
    const Rect body = *position == AdPosition::Bottom
                          ? Rect{strip.x, strip.y, strip.width, strip.height - 8 * s}
                          : Rect{strip.x, strip.y + 8 * s, strip.width, strip.height - 8 * s};
    context.FillRect(body, kSun);
    context.FillRect({body.x, body.y, body.width, body.height * 0.3f}, Color{0.96f, 0.70f, 0.24f, 1});
    const Rect tag{body.x + 30 * s, body.center().y - 40 * s, 110 * s, 80 * s};
    FillOutlinedRoundedRect(context, tag, 22 * s, 6 * s, kCarrotDeep, kInk);
    // A longer word for "Ad" (German's "Anzeige") shrinks to stay inside its tag.
    context.DrawFittedText(Style(44 * s, kCream, true), "Ad", tag.center(), {0.5f, 0.5f}, tag.width - 20 * s);
    // The 54 units are the 24 gap after the tag plus a 30 margin at the right end.
    const Rect words{tag.xMax() + 24 * s, body.y, body.xMax() - tag.xMax() - 54 * s, body.height};
    // Shrunk to fit a narrow screen rather than running off its edge.
    const TextStyle style = Style(54 * s, kInk, true);
    const Vector2 size = context.MeasureText(style, ads_.options().bannerText);
    // Only ever shrinks. At scale 1 on a 1080 strip the words get 886 units, so text measuring
    // 1000 is drawn at 0.886. Empty text keeps 1 and avoids a division by zero.
    const float fit = size.x > words.width && size.x > 0 ? words.width / size.x : 1.0f;
    context.DrawText(style, ads_.options().bannerText, words.center(), {0.5f, 0.5f}, 0, fit);
}

void HouseAdsScreen::PaintPlacard(RenderContext& context, const HouseAdsLayout& l, const Rect& view) {
    // A placard must be up, as PaintModal has checked.
    const Placard& p = *ads_.placard();
    const HouseAdsOptions& o = ads_.options();
    const float s = l.scale;
    context.FillRect(view, kBackdrop);

    // The card, with its shadow and its header band.
    const Rect card = l.card;
    FillRoundedRect(context, {card.x, card.y - 22 * s, card.width, card.height}, 80 * s, kShadow);
    FillOutlinedRoundedRect(context, card, 80 * s, 14 * s, kCream, kInk);
    // The band stops short of the close control: in design units it ends at 800 and the control
    // starts at 820.
    const Rect band{card.x + 40 * s, card.yMax() - 250 * s, card.width - 230 * s, 190 * s};
    FillOutlinedRoundedRect(context, band, 50 * s, 10 * s, kCarrotDeep, kInk);
    FillRoundedRect(context, {band.x + 30 * s, band.yMax() - 60 * s, band.width - 60 * s, 24 * s}, 12 * s,
                    kCarrotLight);
    context.DrawTextInRect(Style(70 * s, kCream, true, band.width - 40 * s), o.headline, band,
                           TextAnchor::MiddleCenter);

    // The art: a play button for videos, a sun for the interstitial.
    const Vector2 c = l.art.center();
    const float r = l.art.width * 0.5f;
    if (IsVideo(p.kind)) {
        FillCircle(context, {c.x, c.y - 14 * s}, r, kShadow);
        FillCircle(context, c, r, kInk);
        FillCircle(context, c, r - 14 * s, kLeaf);
        FillCircle(context, {c.x - r * 0.22f, c.y + r * 0.25f}, r * 0.42f, kLeafLight);
        FillCircle(context, c, r * 0.62f, kLeaf);
        FillTriangle(context, {c.x - r * 0.28f, c.y - r * 0.40f}, {c.x - r * 0.28f, c.y + r * 0.40f},
                     {c.x + r * 0.46f, c.y}, kInk);
        // Smaller than the ink triangle beneath it, whose uncovered rim becomes the outline.
        FillTriangle(context, {c.x - r * 0.20f, c.y - r * 0.28f}, {c.x - r * 0.20f, c.y + r * 0.28f},
                     {c.x + r * 0.32f, c.y}, kCream);
    } else {
        // Twelve rays, 30 degrees apart. Each carrot bar is thinner and shorter than its ink bar,
        // which leaves an outline all round.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            const Vector2 dir{std::cos(a), std::sin(a)};
            FillBar(context, {c.x + dir.x * r * 0.55f, c.y + dir.y * r * 0.55f},
                    {c.x + dir.x * r * 1.0f, c.y + dir.y * r * 1.0f}, 34 * s, kInk);
            FillBar(context, {c.x + dir.x * r * 0.58f, c.y + dir.y * r * 0.58f},
                    {c.x + dir.x * r * 0.94f, c.y + dir.y * r * 0.94f}, 18 * s, kCarrot);
        }
        // Drawn after the rays to hide their inner ends, which start at 0.55 of the radius, inside
        // this disc's 0.66.
        FillCircle(context, c, r * 0.66f, kInk);
        FillCircle(context, c, r * 0.66f - 12 * s, kSun);
        FillCircle(context, {c.x - r * 0.18f, c.y + r * 0.18f}, r * 0.22f, kCream);
    }

    context.DrawTextInRect(Style(52 * s, kInk, false, 760 * s), o.message,
                           {card.x + 60 * s, l.bar.yMax() + 60 * s, card.width - 120 * s, 180 * s},
                           TextAnchor::MiddleCenter);

    // The countdown: a track that fills, and the seconds left under it.
    const float done = p.seconds > 0 ? static_cast<float>(1.0 - p.secondsLeft / p.seconds) : 1.0f;
    FillOutlinedRoundedRect(context, l.bar, l.bar.height * 0.5f, 8 * s, kCreamShade, kInk);
    const Rect inner = Inset(l.bar, 8 * s);
    // The fill is never narrower than it is high, so its round ends keep their shape: at scale 1
    // the inner track is 684 by 44, and 1% done draws 44 wide instead of 6.84. At zero nothing is
    // drawn.
    if (done > 0)
        FillRoundedRect(context, {inner.x, inner.y, std::max(inner.height, inner.width * done), inner.height},
                        inner.height * 0.5f, kLeaf);
    // Rounded up, so 2.1 seconds left reads 3, and the closing words appear only once the
    // countdown has really run out.
    const int second = static_cast<int>(std::ceil(p.secondsLeft));
    // Packs the second and the kind into one number, so the text is formatted only when either
    // changes. Kinds run from 0 to 2, below the factor 4, so no two pairs collide: second 3 of a
    // reel video is 14, second 4 of an interstitial is 16.
    const int key = second * 4 + static_cast<int>(p.kind);
    if (key != shownSecond_) {
        shownSecond_ = key;
        if (second > 0)
            std::snprintf(countdown_, sizeof countdown_,
                          IsVideo(p.kind) ? "Reward in %d s" : "Ad ends in %d s", second);
        else
            std::snprintf(countdown_, sizeof countdown_, "%s",
                          IsVideo(p.kind) ? "Reward earned! Close to collect" : "Thanks! Close to go on");
    }
    context.DrawTextInRect(Style(46 * s, kInk, true), countdown_,
                           {card.x, l.bar.y - 110 * s, card.width, 90 * s}, TextAnchor::MiddleCenter);

    // The close control, sunk in while a press on it is held.
    const bool held = clicks_.Holds(l.close);
    const Vector2 k = l.close.center();
    // Only the drawing shrinks; the area that takes the click remains the full l.close. The cross
    // is sized from this radius and shrinks with it.
    const float kr = l.close.width * (held ? 0.47f : 0.5f);
    FillCircle(context, {k.x, k.y - 8 * s}, kr, kShadow);
    FillCircle(context, k, kr, kInk);
    FillCircle(context, k, kr - 10 * s,
               held ? Color{kTomato.r * 0.8f, kTomato.g * 0.8f, kTomato.b * 0.8f, 1} : kTomato);
    const float arm = kr * 0.42f;
    FillBar(context, {k.x - arm, k.y - arm}, {k.x + arm, k.y + arm}, 20 * s, kCream);
    FillBar(context, {k.x - arm, k.y + arm}, {k.x + arm, k.y - arm}, 20 * s, kCream);
}

}  // namespace qw
