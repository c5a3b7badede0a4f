/*
 * Announces unlocks by comparing its own count with the provider's. Advance runs the timer and,
 * once the current banner has ended, takes the next unlock in order, so several at once queue up
 * without a list here. PaintScreen derives the slide from the same timer and draws the banner from
 * back to front.
 */
#include "platform/sdk/local_game_services_notice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/render/flat_shapes.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/view_area.hpp"
#include "platform/sdk/services_screens.hpp"

namespace qw {

namespace {

constexpr Color kShadow{0.13f, 0.08f, 0.08f, 0.45f};
constexpr Color kOutline{0.24f, 0.15f, 0.12f, 1};
constexpr Color kPlate{1.0f, 0.96f, 0.88f, 1};
constexpr Color kBadge{1.0f, 0.74f, 0.20f, 1};
constexpr Color kBadgeShade{0.88f, 0.52f, 0.14f, 1};
constexpr Color kStar{1.0f, 0.98f, 0.86f, 1};
constexpr Color kCaption{0.80f, 0.40f, 0.16f, 1};
constexpr Color kInk{0.28f, 0.17f, 0.13f, 1};
constexpr float kSlide = 0.25f;  // seconds to slide in and out

// A five-pointed star of triangles around its centre.
void FillStar(RenderContext& context, Vector2 centre, float radius, Color color) {
    constexpr float kPi = 3.14159265f;
    const float inner = radius * 0.45f;
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up and the others follow 72 degrees apart; the inner
        // corners lie 36 degrees to either side of each tip.
        const float a = kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
        const float left = a - kPi / 5, right = a + kPi / 5;
        const Vector2 tip{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        const Vector2 l{centre.x + inner * std::cos(left), centre.y + inner * std::sin(left)};
        const Vector2 r{centre.x + inner * std::cos(right), centre.y + inner * std::sin(right)};
        // Two triangles to a point: one fills the core from the centre, the other the tip beyond
        // it.
        FillTriangle(context, centre, l, r, color);
        FillTriangle(context, tip, l, r, color);
    }
}

}  // namespace

// Starting at the current count keeps unlocks made before this object existed from being
// announced.
LocalGameServicesNotice::LocalGameServicesNotice(ServicesScreens& services)
    : services_(services), shown_(services.UnlocksSoFar()) {
    title_.reserve(256);
}

void LocalGameServicesNotice::LateFrame(Engine&) {
    // Unscaled time, so slowing or pausing the game's clock does not hold the banner.
    Advance(Time::unscaledDeltaTime());
}

void LocalGameServicesNotice::Advance(float seconds) {
    if (remaining_ > 0) {
        remaining_ -= seconds;
        age_ += seconds;
        if (remaining_ > 0) return;
        // Falls through on purpose: the next waiting title starts in the same call that ends this
        // one.
        remaining_ = 0;
    }
    if (shown_ >= services_.UnlocksSoFar()) return;
    const std::string_view title = services_.Unlock(shown_++).title;
    // Cut to the reserved capacity, so assigning never needs a larger buffer.
    title_.assign(title.substr(0, std::min(title.size(), title_.capacity())));
    remaining_ = kSeconds;
    age_ = 0;
}

void LocalGameServicesNotice::PaintScreen(RenderContext& context) {
    if (!Showing()) return;
    const ViewArea view =
        ViewArea::Main({static_cast<float>(context.width()), static_cast<float>(context.height())});
    const Rect& area = view.clear;
    // Laid out on the 1080-wide portrait frame like the game's interface, at the top of the view
    // below any notch; it slides in from the view's edge, not from the bar above it.
    const float s = std::min(area.width / 1080.0f, area.height / 1920.0f);
    // The nearer end of the banner's life decides: at age 0.1 s this is 0.4, and 0.1 s before the
    // end it is 0.4 again.
    const float slide = std::clamp(std::min(age_, remaining_) / kSlide, 0.0f, 1.0f);
    const float width = std::min(900 * s, area.width - 40 * s), height = 170 * s;
    // Y grows upward. At scale 1 and slide 0 the top is 200 above the clear area's edge, so the
    // 170-high plate sits 30 beyond it; at slide 1 the top is 30 below the edge.
    const float top = area.yMax() - 30 * s + (1 - slide) * (height + 60 * s);
    const Rect plate{area.center().x - width / 2, top - height, width, height};
    context.Clip(view.whole);
    const float radius = height / 2;

    FillRoundedRect(context, {plate.x, plate.y - 10 * s, plate.width, plate.height}, radius, kShadow);
    FillRoundedRect(context, {plate.x - 6 * s, plate.y - 6 * s, plate.width + 12 * s, plate.height + 12 * s},
                    radius + 6 * s, kOutline);
    FillRoundedRect(context, plate, radius, kPlate);

    const Vector2 badge{plate.x + radius, plate.y + radius};
    FillCircle(context, badge, radius - 18 * s, kOutline);
    FillCircle(context, badge, radius - 24 * s, kBadgeShade);
    FillCircle(context, {badge.x, badge.y + 4 * s}, radius - 30 * s, kBadge);
    FillStar(context, badge, radius - 46 * s, kStar);

    const float textX = plate.x + 2 * radius + 10 * s;
    // Stops short of the plate's rounded right end; the title is fitted to this width.
    const float room = plate.xMax() - radius * 0.6f - textX;
    context.DrawText(PlainTextStyle(40 * s, kCaption, true), "Achievement unlocked",
                     {textX, plate.y + height * 0.70f}, {0, 0.5f});
    context.DrawFittedText(PlainTextStyle(56 * s, kInk, true), title_, {textX, plate.y + height * 0.34f},
                           {0, 0.5f}, room);
    context.Clip({});
}

}  // namespace qw
