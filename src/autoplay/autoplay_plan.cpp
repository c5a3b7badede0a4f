#include "autoplay/autoplay_plan.hpp"

#include <cmath>
#include <limits>

namespace {

constexpr float kStepAbove = 0.5f;    // a platform this little above the last one is the same level
constexpr float kApexMargin = 0.25f;  // the feet must clear the surface at the top of the hop
constexpr float kFallCap = 50;
constexpr float kDeadband = 0.35f;

// Highest point of the current hop.
float ApexY(const HopView& b) {
    if (b.state == playerState::resetting) return b.y + b.launchY * b.launchY / (2 * b.deccelerateY);
    if (b.state == playerState::hopping && b.vy > 0) return b.y + b.vy * b.vy / (2 * b.deccelerateY);
    return b.y;
}

// Seconds from now until the feet come down through height y (after the apex).
float TimeToComeDownTo(const HopView& b, float apex, float y) {
    float rise = 0;
    if (b.state == playerState::resetting)
        rise = b.launchY / b.deccelerateY;
    else if (b.state == playerState::hopping && b.vy > 0)
        rise = b.vy / b.deccelerateY;
    const float fallDecel = 1.25f * b.deccelerateY;
    const float drop = std::fmax(apex - y, 0.0f);
    float fall = std::sqrt(2 * drop / fallDecel);
    // Beyond the capped speed the fall goes on at 50 units per second.
    const float capTime = kFallCap / fallDecel;
    if (fall > capTime) fall = capTime + (drop - 0.5f * fallDecel * capTime * capTime) / kFallCap;
    return rise + fall;
}

bool Reachable(const HopView& b, float apex, const PlatformSpot& p) {
    const float gap = std::fabs(p.x - b.x) - p.halfWidth * 0.6f;
    if (gap <= 0) return true;
    return gap <= b.sideSpeed * TimeToComeDownTo(b, apex, p.y);
}

// Solid before clouds, then the highest (the water gains on a bunny that takes every step), then
// the nearest.
bool BetterTarget(const HopView& b, const PlatformSpot& p, const PlatformSpot& than) {
    if (p.solid != than.solid) return p.solid;
    if (p.y != than.y) return p.y > than.y;
    return std::fabs(p.x - b.x) < std::fabs(than.x - b.x);
}

int Toward(float from, float to) {
    if (to > from + kDeadband) return 1;
    if (to < from - kDeadband) return -1;
    return 0;
}

}  // namespace

int PlanSteer(const HopView& b, std::span<const PlatformSpot> platforms) {
    if (b.state == playerState::resetting && b.grounded) return 0;  // no steering while squashing
    const float apex = ApexY(b);
    const PlatformSpot* target = nullptr;
    for (const PlatformSpot& p : platforms) {
        if (p.y <= b.groundY + kStepAbove || p.y > apex - kApexMargin) continue;
        if (!Reachable(b, apex, p)) continue;
        if (!target || BetterTarget(b, p, *target)) target = &p;
    }
    if (!target) {
        // Nothing new in reach: come down on the highest reachable platform below the feet.
        const float below = b.state == playerState::falling ? b.y : std::fmin(b.y, b.groundY + kStepAbove);
        for (const PlatformSpot& p : platforms) {
            if (p.y > below + kStepAbove || !Reachable(b, apex, p)) continue;
            if (!target || p.y > target->y) target = &p;
        }
    }
    if (!target) return 0;
    return Toward(b.x, target->x);
}
