/*
 * Runs an emitter from seeding to drawing. Each Simulate call moves the particles already in the
 * pool, then walks the emission cycle over the same stretch of time and spawns what falls due in
 * it. Play resets the cycle clock and the rate carry that this walk advances; Stop ends the walk
 * only, so the pool drains by itself. Bounds and drawing both go through Look, which turns a
 * stored particle into world space, so the two agree.
 */
#include "platform/effects/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/assets/project_settings.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"

namespace qw {

namespace {
// A cycle shorter than this would spin the emission loop for nothing.
constexpr float kMinDuration = 0.01f;
constexpr float kMaxPrewarm = 60.0f;
// Cycles one frame may run through at most (a tiny looping cycle under a large time step).
constexpr int kMaxCyclesPerFrame = 64;

// Positive degrees turn counter-clockwise: {1, 0} by 90 becomes {0, 1}, which is why a direction
// of 90 is up.
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Gives the pool its default room of 100 at once, so Emit works before the object has woken.
ParticleSystem::ParticleSystem() {
    pool_.Reserve(static_cast<std::size_t>(maxParticles));
}

// A negative limit counts as no room; cast to size_t unclamped it would ask for an enormous pool.
void ParticleSystem::SetMaxParticles(int limit) {
    maxParticles = limit;
    pool_.Reserve(static_cast<std::size_t>(std::max(0, limit)));
}

// The limit is a public field that code can write without the setter, so the pool is matched to it
// again here.
void ParticleSystem::Awake() {
    pool_.Reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

// Leaves emitting_ false, so that Play in the next OnEnable starts a fresh cycle instead of
// returning early.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    Clear();
}

void ParticleSystem::Seed() {
    std::uint64_t seed = static_cast<std::uint64_t>(randomSeed);
    if (seed == 0) {
        const auto high = static_cast<std::uint64_t>(Random::Range(0, 0x7fffffff));
        // The low draw fits in 31 bits, so shifting the high one by 31 keeps them apart: high 1
        // and low 5 give 2147483653.
        seed = high << 31 | static_cast<std::uint64_t>(Random::Range(0, 0x7fffffff));
    }
    random_.Seed(seed);
    seeded_ = true;
}

void ParticleSystem::Play() {
    if (emitting_) return;
    Seed();
    // Must be set before the prewarm below, because Simulate returns at once for an empty pool
    // that is not emitting.
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    if (prewarm && looping) {
        // Steps short enough for the motion to look as a played cycle would; a minute at most, so
        // a long cycle cannot stall the frame that shows it.
        constexpr float kStep = 0.1f;
        // A duration of 5 takes 50 steps; 0.25 is rounded up to three steps, 0.3 s of play.
        const int steps = static_cast<int>(std::ceil(std::clamp(duration, 0.0f, kMaxPrewarm) / kStep));
        for (int i = 0; i < steps; ++i) Simulate(kStep);
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    pool_.Clear();
}

// May come before the first Play, hence the seeding. Age 0 means the particles first move in the
// next Simulate.
void ParticleSystem::Emit(int count) {
    if (!seeded_) Seed();
    SpawnMany(count, 0);
}

// With a gravityModifier of 1 and a local emitter turned by 90 degrees, {0, -9.81} becomes {-9.81,
// 0}, which the emitter's own turn brings back to straight down.
Vector2 ParticleSystem::Acceleration() const {
    const Vector2 g{0, -kGravity * gravityModifier};
    if (worldSpace || gravityModifier == 0) return g;
    // Local particles fall down the screen however the emitter is turned.
    return Rotate(g, -transform().eulerZ());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;                      // a stopped clock freezes everything
    if (pool_.empty() && !emitting_) return;  // played out: not even the turn of the emitter to work out
    // Comes before the emission, since Spawn already moves a newcomer through its share of this
    // frame and a step afterwards would count that time twice.
    pool_.Step(dt, Acceleration(), drag);
    if (emitting_) RunEmission(dt);
}

// Cuts the frame into pieces that end where a cycle ends. With a looping cycle of 1 s, time_ at
// 0.9 and dt 0.25, the first piece runs from 0.9 to 1 and the second from 0 to 0.15. Time left
// after kMaxCyclesPerFrame pieces emits nothing.
void ParticleSystem::RunEmission(float dt) {
    const float cycle = std::max(duration, kMinDuration);
    float elapsed = 0;               // of this frame, when the current piece of the cycle starts
    time_ = std::min(time_, cycle);  // the duration may have been shortened mid-cycle
    for (int cycles = 0; emitting_ && elapsed < dt && cycles < kMaxCyclesPerFrame; ++cycles) {
        const float from = time_;
        const float left = cycle - from;
        const bool ends = dt - elapsed >= left;
        const float to = ends ? cycle : from + (dt - elapsed);
        // A particle born at cycle time t has lived dt - (elapsed + t - from) by the frame's end.
        auto ageAt = [&](float t) { return dt - (elapsed + (t - from)); };

        // A piece includes its start but not its end, so a burst on the border of two pieces fires
        // once, in the later one. The cycle's last piece includes its end too, as the next starts
        // from 0. Bursts come before the rate and so take the pool's room first.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && (b.time < to || (ends && b.time <= to))) {
                // Equal ends skip the draw and leave the random sequence where it was. The + 1
                // counts both ends: 8 to 12 is five values.
                const int n = b.minCount == b.maxCount
                                  ? b.minCount
                                  : b.minCount + static_cast<int>(random_.Below(static_cast<std::uint32_t>(
                                                     b.maxCount - b.minCount + 1)));
                SpawnMany(n, ageAt(b.time));
            }

        if (emissionRate > 0) {
            // At 10 a second, with 0.3 carried and a piece from 0 to 0.25, carried is 2.8: two are
            // due, born at 0.07 and 0.17, and 0.8 is carried on.
            const double carried = rateCarry_ + static_cast<double>(to - from) * emissionRate;
            const double due = std::floor(carried);
            // What the pool cannot take is dropped, not kept for later.
            const double room = static_cast<double>(pool_.capacity() - pool_.size());
            const int spawn = static_cast<int>(std::min(due, room));
            for (int k = 1; k <= spawn; ++k)
                Spawn(ageAt(from + (static_cast<float>(k) - rateCarry_) / emissionRate));
            rateCarry_ = static_cast<float>(carried - due);
        }

        elapsed += to - from;
        time_ = to;
        if (ends) {
            if (looping) {
                time_ = 0;
            } else {
                // Also ends the loop. time_ stays at the end of the cycle until the next Play.
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::SpawnMany(int count, float age) {
    for (int i = 0; i < count; ++i)
        if (!Spawn(age)) return;
}

// The draws come in a fixed order, so a non-zero randomSeed repeats the same effect; reordering
// them, or adding one, changes how seeded effects look.
bool ParticleSystem::Spawn(float age) {
    Particle* p = pool_.Spawn();
    if (!p) return false;
    const float spread = (random_.Unit() - 0.5f) * spreadAngle;
    float angle = direction + spread;
    const float speed = startSpeed.Pick(random_);
    Vector2 offset;
    if (radius > 0) {
        // The square root spreads births evenly over the disc: half the radius encloses a quarter
        // of the area, and a draw of 0.25 gives exactly half the radius.
        const float r = radius * std::sqrt(random_.Unit());
        offset = Rotate({r, 0}, random_.Unit() * 360.0f);
    }
    p->lifetime = std::max(startLifetime.Pick(random_), 1e-4f);
    p->size = startSize.Pick(random_);
    p->rotation = startRotation.Pick(random_);
    p->angularVelocity = angularVelocity.Pick(random_);
    if (worldSpace) {
        const Transform& t = transform();
        const float turn = t.eulerZ();
        // World-space particles take the emitter's turn once, at birth; local ones get it in Look,
        // at its current value.
        angle += turn;
        p->rotation += turn;
        p->position = t.TransformPoint(Vector3(offset)).xy();
    } else {
        p->position = offset;
    }
    p->velocity = Rotate({speed, 0}, angle);
    if (age > 0) ParticlePool::Advance(*p, age, Acceleration(), drag);
    return true;
}

ParticleLook ParticleSystem::Look(const Particle& p) const {
    // An age beyond the lifetime is held at 1, so size and colour stay at their end values.
    const float life = Mathf::Clamp01(p.life());
    ParticleLook look;
    look.size = p.size * sizeOverLifetime.Evaluate(life);
    look.color = Color::Lerp(startColor, endColor, life);
    const Transform& t = transform();
    if (worldSpace) {
        look.position = {p.position.x, p.position.y, t.position().z};
        look.rotation = p.rotation;
    } else {
        look.position = t.TransformPoint(Vector3(p.position));
        const Vector3 s = t.lossyScale();
        // A particle has one size, so uneven scale is averaged: 2 by 1 gives 1.5. Absolute values
        // keep a mirrored emitter, -1 by 1, from averaging to 0.
        look.size *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
        look.rotation = p.rotation + t.eulerZ();
    }
    return look;
}

// Returns false and leaves out untouched when there are no particles.
bool ParticleSystem::GetBounds(Rect& out) const {
    if (pool_.empty()) return false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (const Particle& p : pool_) {
        const ParticleLook look = Look(p);
        // Half the diagonal covers the sprite however it is turned.
        const float r = std::fabs(look.size) * 0.7072f;
        // The first particle sets the box outright; otherwise the starting zeros would stretch it
        // to the world's origin.
        x0 = first ? look.position.x - r : std::min(x0, look.position.x - r);
        x1 = first ? look.position.x + r : std::max(x1, look.position.x + r);
        y0 = first ? look.position.y - r : std::min(y0, look.position.y - r);
        y1 = first ? look.position.y + r : std::max(y1, look.position.y + r);
        first = false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::Draw(RenderContext& context, const Camera& camera) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    if (!info) return;
    const Vector2 units = info->sizeUnits(ProjectSettings::Active().pixelsPerUnit);
    const float longer = std::max(units.x, units.y);
    if (longer <= 0) return;
    // For a sprite of 2 by 1 units and a camera at 100 pixels per unit this is 50, so a particle
    // of size 1 is drawn 100 by 50 pixels.
    const float pixels = camera.pixelsPerUnit() / longer;  // screen pixels per unit of size
    SpriteQuad q;
    q.pivot = Vector2{0.5f, 0.5f};
    q.uvOffset = material.mainTextureOffset;
    for (const Particle& p : pool_) {
        const ParticleLook look = Look(p);
        const Vector3 at = camera.WorldToScreenPoint(look.position);
        q.position = {at.x, at.y};
        q.size = units * (look.size * pixels);
        q.rotation = look.rotation;
        q.color = Tint(look.color, material.color);
        context.DrawSprite(*info, q);
    }
}

}  // namespace qw

// Only maxParticles goes through a setter: as a plain field, a new value would not reach the pool
// until Awake.
QW_COMPONENT(qw::ParticleSystem, qw::Renderer) {
    AddRendererFields(type)
        .QW_FIELD(duration)
        .QW_FIELD(looping)
        .QW_FIELD(playOnAwake)
        .QW_FIELD(prewarm)
        .QW_FIELD(emissionRate)
        .QW_FIELD(bursts)
        .QW_FIELD(startLifetime)
        .QW_FIELD(startSpeed)
        .QW_FIELD(startSize)
        .QW_FIELD(startRotation)
        .QW_FIELD(angularVelocity)
        .QW_FIELD(direction)
        .QW_FIELD(spreadAngle)
        .QW_FIELD(radius)
        .QW_FIELD(startColor)
        .QW_FIELD(endColor)
        .QW_FIELD(sizeOverLifetime)
        .QW_FIELD(gravityModifier)
        .QW_FIELD(drag)
        .QW_PROPERTY(maxParticles, MaxParticles, SetMaxParticles)
        .Range(0, 10000)
        .QW_FIELD(worldSpace)
        .QW_FIELD(randomSeed)
        .QW_FIELD(sprite)
        .QW_METHOD(Play)
        .QW_METHOD(Stop)
        .QW_METHOD(Clear)
        .QW_METHOD(Emit);
}
