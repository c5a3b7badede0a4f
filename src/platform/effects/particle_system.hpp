#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/effects/curve.hpp"
#include "platform/effects/float_range.hpp"
#include "platform/effects/particle_burst.hpp"
#include "platform/effects/particle_pool.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/system/random.hpp"

namespace qw {

// What a particle looks like this frame, in world space.
struct ParticleLook {
    Vector3 position;
    float size = 1;
    float rotation = 0;  // degrees about z
    Color color;
};

// An emitter of short-lived sprites, set up in prefabs. It plays in cycles of `duration`
// seconds: bursts at their times into each cycle plus a steady rate. The pool holds
// `maxParticles`, sized once when the object first wakes. It is its own renderer: every
// particle is the sprite, centred on it, `size` units across its longer side, tinted by its
// colour and the material's, sorted as one renderer.
class ParticleSystem : public Renderer {
  public:
    static constexpr bool kSteppedBySystem = true;  // by the effects stepper, once a frame
    static constexpr float kGravity = 9.81f;

    ParticleSystem();

    // Cycle
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    // A looping effect that starts as if it had already played one whole cycle (weather, ambience).
    bool prewarm = false;
    // Emission
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Each particle at birth
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};    // degrees
    FloatRange angularVelocity{0};  // degrees per second
    // Shape: particles leave a disc of `radius` along `direction` (degrees, 90 is up), spread
    // evenly over `spreadAngle` degrees around it (360: every way).
    float direction = 90;
    float spreadAngle = 30;
    float radius = 0;
    // Over each particle's life
    Color startColor = Color::white();
    Color endColor = Color::white();
    Curve sizeOverLifetime = Curve::Constant(1);  // times 0..1 over the life, scales the start size
    float gravityModifier = 0;                    // 1: falls like a body
    float drag = 0;                               // share of the speed lost per second
    // Simulation
    int maxParticles = 100;
    // Files set the limit through these, so the pool is sized when the scene is read rather than
    // when the emitter first wakes in play.
    int MaxParticles() const { return maxParticles; }
    void SetMaxParticles(int limit);
    bool worldSpace = false;      // particles stay where they were born when the emitter moves
    std::int64_t randomSeed = 0;  // 0: a new seed from the game's random source at every play
    SpriteRef sprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts a cycle from its beginning unless it is already emitting.
    void Play();
    // Stops emitting; the particles out there live out their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Lets out count particles now, playing or not.
    void Emit(int count);
    // Emitting, or still showing particles.
    bool IsAlive() const { return emitting_ || !pool_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(pool_.size()); }
    const ParticlePool& particles() const { return pool_; }
    ParticleLook Look(const Particle& p) const;

    // One frame of game time; the effects stepper calls it for every active system.
    void Simulate(float dt);

    bool GetBounds(Rect& out) const override;
    void Draw(RenderContext& context, const Camera& camera) override;

  private:
    ParticlePool pool_;
    Pcg32 random_;
    float time_ = 0;
    float rateCarry_ = 0;  // share of the next rate particle already due
    bool emitting_ = false;
    bool seeded_ = false;

    void Seed();
    void RunEmission(float dt);
    void SpawnMany(int count, float age);
    bool Spawn(float age);
    Vector2 Acceleration() const;
};

}  // namespace qw
