/*
 * Checks what a particle system emits, how long it lives and how it moves, counted in whole frames
 * with thirty of them making a second. Each test builds its systems through the fixture's Make,
 * steps the engine with Run and reads the result from the system itself, with no drawing. Most
 * setups start from Quiet and then switch on just the values under test, so a count can be worked
 * out by hand. The random source and the time scale are static state that outlives a single
 * system, so the tests which depend on them set them explicitly. The last two tests count memory
 * allocations during play.
 */
#include "platform/effects/particle_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects_fixture.hpp"
#include "platform/core/time.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

using Particles = EffectsTest;

// A system that only does what the case says: no rate, long lives, no motion.
void Quiet(ParticleSystem& p) {
    // Callers set their own values after this call, since it would overwrite them.
    p.emissionRate = 0;
    // A hundred seconds outlasts the runs made with this value, so particleCount() there equals
    // everything emitted so far.
    p.startLifetime = 100;
    p.startSpeed = 0;
    p.maxParticles = 1000;
}

// Each case states how many particles must be out after a given number of frames. At 30 frames a
// second a burst due at 0.5 s falls on frame 15, so the cases look at frames 14 and 16 and do not
// depend on rounding at the exact frame.
TEST_F(Particles, BurstAndRateCounts) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> setup;
        int frames;
        int expected;
    };
    // The looping case runs 62 frames, just over 2 s, with a cycle of 1 s: bursts at 0, 1 and 2 s
    // give 30. The rate of 4 a second adds only 0.13 of a particle per frame, so rounding down
    // every frame would emit nothing; carrying the remainder gives 8 after 61 frames.
    const std::vector<Case> cases = {
        {"a burst at 0 comes out in the first frame",
         [](ParticleSystem& p) {
             p.bursts = {{0, 12, 12}};
         },
         1, 12},
        {"a later burst waits for its time",
         [](ParticleSystem& p) {
             p.bursts = {{0.5f, 7, 7}};
         },
         14, 0},
        {"... and comes out once it is due",
         [](ParticleSystem& p) {
             p.bursts = {{0.5f, 7, 7}};
         },
         16, 7},
        {"a looping cycle bursts again each cycle",
         [](ParticleSystem& p) {
             p.duration = 1;
             p.bursts = {{0, 10, 10}};
         },
         62, 30},
        {"a cycle that does not loop bursts once",
         [](ParticleSystem& p) {
             p.duration = 1;
             p.looping = false;
             p.bursts = {{0, 10, 10}};
         },
         62, 10},
        {"a burst at the very end of a one-shot cycle still comes out",
         [](ParticleSystem& p) {
             p.duration = 0.5f;
             p.looping = false;
             // The burst time equals the duration, so the end of the cycle has to count as part of
             // it when the system decides what is due.
             p.bursts = {{0.5f, 4, 4}};
         },
         30, 4},
        {"several bursts add up",
         [](ParticleSystem& p) {
             p.bursts = {{0, 3, 3}, {0.1f, 4, 4}, {0.2f, 5, 5}};
         },
         10, 12},
        {"the pool caps what comes out",
         [](ParticleSystem& p) {
             // The first 20 of the 50 fill the pool and the rest are dropped. Nothing dies in this
             // run, so no room comes free.
             p.maxParticles = 20;
             p.bursts = {{0, 50, 50}};
         },
         1, 20},
        {"a rate lets out that many a second", [](ParticleSystem& p) { p.emissionRate = 10.5f; }, 30, 10},
        {"a rate keeps its fractions between frames", [](ParticleSystem& p) { p.emissionRate = 4; }, 61, 8},
        {"a rate beyond the pool only fills it",
         [](ParticleSystem& p) {
             // Two frames at this rate would ask for over 66 million particles, so the work per
             // frame has to be bounded by the room left in the pool.
             p.emissionRate = 1e9f;
             p.maxParticles = 64;
         },
         2, 64},
        {"nothing comes out without playOnAwake",
         [](ParticleSystem& p) {
             // The burst and the rate are both set, so a count of 0 can only come from the system
             // not having started.
             p.playOnAwake = false;
             p.bursts = {{0, 5, 5}};
             p.emissionRate = 10;
         },
         30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's setup runs after Quiet so that its values win.
        ParticleSystem& p = Make<ParticleSystem>([&](ParticleSystem& s) {
            Quiet(s);
            c.setup(s);
        });
        Run(c.frames);
        EXPECT_EQ(p.particleCount(), c.expected);
        // The system is removed and one more frame run before the next case, so that cases do not
        // pile up in the same world.
        Destroy(p.gameObject());
        Run(1);
    }
}

// Shows that a burst's count is drawn between its minimum and maximum, both allowed, and that the
// draw really varies.
TEST_F(Particles, BurstCountRangeStaysInside) {
    ParticleSystem& p = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.duration = 0.1f;
        // The life of 0.05 s is shorter than the 0.1 s cycle, so one burst is gone before the next
        // comes and a count above zero belongs to a single burst. With overlapping bursts the sum
        // could pass 5.
        s.startLifetime = 0.05f;
        s.bursts = {{0, 3, 5}};
    });
    std::vector<int> seen;
    // Forty frames cover about 13 cycles of three frames each.
    for (int i = 0; i < 40; ++i) {
        Run(1);
        if (p.particleCount() > 0) seen.push_back(p.particleCount());
    }
    ASSERT_FALSE(seen.empty());
    for (int n : seen) EXPECT_TRUE(n >= 3 && n <= 5) << n;
    // A generator stuck on one value would pass the range check above but fail here.
    EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
}

// IsAlive() holds while a system can still emit or still has particles out. The one-shot emits for
// 6 frames and its particles live 15, which gives a stretch where it no longer emits but is still
// alive.
TEST_F(Particles, OneShotDiesOutLoopStaysAlive) {
    ParticleSystem& once = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.duration = 0.2f;
        s.looping = false;
        s.startLifetime = 0.5f;
        s.bursts = {{0, 5, 5}};
    });
    // This loop has no rate and no bursts, so it never has a particle. Being alive can only come
    // from its still playing.
    ParticleSystem& loop = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.duration = 0.2f;
        s.startLifetime = 0.1f;
    });
    Run(1);
    EXPECT_TRUE(once.IsAlive());
    Run(10);  // the cycle is over, the particles are not
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.IsAlive());
    EXPECT_EQ(once.particleCount(), 5);
    // This makes 17 frames in all, past the 15 that the particles live.
    Run(6);  // past half a second
    EXPECT_EQ(once.particleCount(), 0);
    EXPECT_FALSE(once.IsAlive());

    Run(300);
    EXPECT_TRUE(loop.IsAlive());  // a loop never plays out
    loop.Stop();
    EXPECT_FALSE(loop.IsAlive());  // nothing out there
}

// Prewarming applies to loops only. The counts are read without a Run after Make, so the playing
// in has to be finished by the time the system is active.
TEST_F(Particles, PrewarmedLoopStartsInFullSwingAndAOneShotDoesNot) {
    // 10 a second living 4 s: a played-in loop holds about 40 once shown.
    auto setup = [](bool loop, float duration) {
        return [loop, duration](ParticleSystem& s) {
            Quiet(s);
            s.emissionRate = 10;
            s.startLifetime = 4;
            s.looping = loop;
            s.duration = duration;
            s.prewarm = true;
        };
    };
    ParticleSystem& weather = Make<ParticleSystem>(setup(true, 6));
    ParticleSystem& once = Make<ParticleSystem>(setup(false, 6));
    // A cycle longer than anyone would wait for is played in for a minute at most.
    ParticleSystem& endless = Make<ParticleSystem>(setup(true, 1e7f));
    // Ten a second for 4 s is 40; the margin of 2 allows for particles being born or dying right
    // at the edge of a frame.
    EXPECT_NEAR(weather.particleCount(), 40, 2);
    EXPECT_EQ(once.particleCount(), 0);
    EXPECT_NEAR(endless.particleCount(), 40, 2);
    // Shown again, it is played in again rather than empty.
    weather.gameObject().SetActive(false);
    // Activation itself plays the loop in again, as the count is read before another frame runs.
    weather.gameObject().SetActive(true);
    EXPECT_NEAR(weather.particleCount(), 40, 2);
}

// Walks one system through Stop, Clear, Emit and Play in turn, so each part starts from the state
// the previous one left.
TEST_F(Particles, StopLetsParticlesLiveClearRemovesThemEmitWorksStopped) {
    ParticleSystem& p = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.startLifetime = 0.5f;
        s.emissionRate = 30;
    });
    Run(10);
    // At 30 a second about one particle comes out per frame. The oldest is 10 frames old here and
    // lives 15, so none dies in the single frame run after Stop and the count must stay equal.
    const int before = p.particleCount();
    ASSERT_GT(before, 0);
    p.Stop();
    EXPECT_TRUE(p.IsAlive());
    Run(1);
    EXPECT_EQ(p.particleCount(), before);  // no new ones
    p.Clear();
    EXPECT_FALSE(p.IsAlive());

    // Emit puts particles out at once, without a frame and without restarting the emission.
    p.Emit(7);
    EXPECT_EQ(p.particleCount(), 7);
    EXPECT_TRUE(p.IsAlive());
    // Twenty frames outlast the 15-frame life, and with the emission stopped nothing replaces the
    // seven.
    Run(20);
    EXPECT_FALSE(p.IsAlive());

    p.Play();
    Run(1);
    EXPECT_TRUE(p.isEmitting());
    // One frame at 30 a second gives exactly one particle.
    EXPECT_EQ(p.particleCount(), 1);
}

// The cycle lasts 3 frames and is over after the first Run, so emitting again after the object is
// switched back on proves a restart from time 0.
TEST_F(Particles, DisablingClearsAndEnablingPlaysAgain) {
    ParticleSystem& p = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.looping = false;
        s.duration = 0.1f;
        s.bursts = {{0, 6, 6}};
    });
    Run(5);
    EXPECT_EQ(p.particleCount(), 6);
    p.gameObject().SetActive(false);
    EXPECT_FALSE(p.IsAlive());
    p.gameObject().SetActive(true);
    Run(1);
    // Six and not twelve: the particles from before were cleared, and the burst at 0 came out once
    // more.
    EXPECT_EQ(p.particleCount(), 6);
    EXPECT_TRUE(p.isEmitting());
}

// Positions after a few frames: the same seed gives the same effect.
std::vector<float> Trace(EffectsTest& t, const std::function<void(ParticleSystem&)>& extra, int frames) {
    // The ranges for speed, size and burst count, with the wide spread and the radius, make the
    // result depend on many random draws. The caller seeds Random before calling, since the system
    // draws from it when it has no seed of its own.
    ParticleSystem& p = t.Make<ParticleSystem>([&](ParticleSystem& s) {
        s.emissionRate = 20;
        s.startSpeed = {1, 4};
        s.startSize = {0.5f, 1.5f};
        s.spreadAngle = 120;
        s.radius = 0.5f;
        s.bursts = {{0, 5, 9}};
        if (extra) extra(s);
    });
    for (int i = 0; i < frames; ++i) t.engine.Frame(EffectsTest::kFrame);
    // The values are copied out before the system is destroyed. Particles that differ in number
    // give vectors of different length, which also compare as unequal.
    std::vector<float> out;
    for (const Particle& q : p.particles()) {
        out.push_back(q.position.x);
        out.push_back(q.position.y);
        out.push_back(q.size);
    }
    Destroy(p.gameObject());
    return out;
}

// The floats are compared exactly, since the same draws through the same steps must give the same
// bits.
TEST_F(Particles, SameSeedSameEffect) {
    Random::InitState(42);
    const auto a = Trace(*this, nullptr, 12);
    Random::InitState(42);
    const auto b = Trace(*this, nullptr, 12);
    Random::InitState(43);
    const auto c = Trace(*this, nullptr, 12);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // A fixed seed of the system's own does not care about the game's random source.
    auto fixed = [](ParticleSystem& s) { s.randomSeed = 99; };
    Random::InitState(1);
    const auto d = Trace(*this, fixed, 12);
    Random::InitState(2);
    // The game's source is seeded differently for the two runs, so equal traces show that the
    // system draws from its own seed alone.
    EXPECT_EQ(d, Trace(*this, fixed, 12));
}

// The lifetime of 1 s makes the age in seconds and the fraction of life the same number, so 3, 15
// and 24 frames give 0.1, 0.5 and 0.8.
TEST_F(Particles, ColourAndSizeFollowTheLife) {
    ParticleSystem& p = Make<ParticleSystem>([](ParticleSystem& s) {
        Quiet(s);
        s.startLifetime = 1;
        s.startSize = 2;
        s.startColor = {1, 0, 0, 1};
        s.endColor = {0, 0, 1, 0};
        // The curve multiplies startSize and is linear between its keys. At 0.1 it is 1 + 0.5 *
        // 0.1 / 0.5 = 1.1, for a size of 2.2; at 0.8 it has fallen from 1.5 to 0.6, for a size of
        // 1.2.
        s.sizeOverLifetime = Curve({{0, 1}, {0.5f, 1.5f}, {1, 0}});
        s.bursts = {{0, 1, 1}};
    });
    struct Step {
        int frames;  // more, from the last row
        float life;
        float size;
        Color color;
    };
    const std::vector<Step> steps = {
        {3, 0.1f, 2 * 1.1f, {0.9f, 0, 0.1f, 0.9f}},
        {12, 0.5f, 2 * 1.5f, {0.5f, 0, 0.5f, 0.5f}},
        {9, 0.8f, 2 * 0.6f, {0.2f, 0, 0.8f, 0.2f}},
    };
    for (const auto& s : steps) {
        Run(s.frames);
        ASSERT_EQ(p.particleCount(), 1);
        const Particle& q = p.particles()[0];
        EXPECT_NEAR(q.life(), s.life, 1e-4f);
        // Look works out size and colour from the particle's life when asked, so the colour at 0.1
        // is nine parts start and one part end.
        const ParticleLook look = p.Look(q);
        EXPECT_NEAR(look.size, s.size, 1e-3f);
        EXPECT_NEAR(look.color.r, s.color.r, 1e-3f);
        EXPECT_NEAR(look.color.b, s.color.b, 1e-3f);
        EXPECT_NEAR(look.color.a, s.color.a, 1e-3f);
    }
}

// Five systems run side by side for the same second, each differing from the plain one in a single
// kind of motion or space.
TEST_F(Particles, MotionGravityDragAndSpaces) {
    auto one = [](ParticleSystem& s) {
        Quiet(s);
        s.bursts = {{0, 1, 1}};
        s.spreadAngle = 0;
    };
    ParticleSystem& right = Make<ParticleSystem>([&](ParticleSystem& s) {
        one(s);
        // Direction 0 points along positive x, and with no spread the particle goes exactly that
        // way: 3 units in one second.
        s.direction = 0;
        s.startSpeed = 3;
    });
    ParticleSystem& falling = Make<ParticleSystem>([&](ParticleSystem& s) {
        one(s);
        s.gravityModifier = 1;
    });
    ParticleSystem& slowed = Make<ParticleSystem>([&](ParticleSystem& s) {
        one(s);
        s.direction = 0;
        s.startSpeed = 3;
        s.drag = 1;
    });
    ParticleSystem& world = Make<ParticleSystem>([&](ParticleSystem& s) {
        one(s);
        s.worldSpace = true;
    });
    ParticleSystem& local = Make<ParticleSystem>([&](ParticleSystem& s) { one(s); });
    Run(30);

    const Vector3 r = right.Look(right.particles()[0]).position;
    EXPECT_NEAR(r.x, 3, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    const Vector3 f = falling.Look(falling.particles()[0]).position;
    EXPECT_NEAR(f.y, -0.5f * ParticleSystem::kGravity, 0.2f);  // half g t squared after one second
    const Vector3 d = slowed.Look(slowed.particles()[0]).position;
    // Without drag it would reach 3. Speed decaying exponentially at rate 1 would cover about 1.9,
    // and the bounds leave room for how the drag is stepped.
    EXPECT_GT(d.x, 1);
    EXPECT_LT(d.x, 2.5f);

    // Moving the emitter carries its local particles along and leaves the world's behind.
    world.transform().SetPosition({5, 1, 0});
    local.transform().SetPosition({5, 1, 0});
    // No frame runs after the move, so Look has to apply the emitter's current position to local
    // particles and leave it out for world ones.
    EXPECT_EQ(world.Look(world.particles()[0]).position, Vector3(0, 0, 0));
    EXPECT_EQ(local.Look(local.particles()[0]).position, Vector3(5, 1, 0));
}

// The 60 frames would be 2 s at normal speed, four times the particles' life, so any ageing,
// emission or motion with a stopped clock would show.
TEST_F(Particles, StoppedClockFreezes) {
    ParticleSystem& p = Make<ParticleSystem>([](ParticleSystem& s) {
        s.emissionRate = 20;
        s.startLifetime = 0.5f;
    });
    Run(10);
    const int count = p.particleCount();
    const Vector2 first = p.particles()[0].position;
    Time::SetTimeScale(0);
    Run(60);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_EQ(p.particles()[0].position, first);
    EXPECT_FLOAT_EQ(p.time(), 10 * static_cast<float>(kFrame));
    // The time scale is static and would leave later tests frozen.
    Time::SetTimeScale(1);
}

TEST_F(Particles, SteadyPlayAllocatesNothing) {
    // Long and short lives, overlapping bursts, full pools and both spaces are mixed, so particles
    // are born, die and are dropped throughout the counted part.
    for (int i = 0; i < 20; ++i)
        Make<ParticleSystem>([i](ParticleSystem& s) {
            s.emissionRate = 40;
            s.startLifetime = {0.2f, 0.8f};
            s.maxParticles = 24;
            s.gravityModifier = 0.5f;
            s.worldSpace = i % 2 == 0;
            s.duration = 0.3f;
            s.bursts = {{0, 2, 6}};
        });
    // One second of warm-up outlasts the longest life of 0.8 s and covers several cycles, so
    // buffers have grown to their working size before counting starts.
    Run(30);
    AllocationCounter counter;
    Run(300);
    EXPECT_EQ(counter.Count(), 0u);
}

// Creatures come into play long after the scene was read, on objects that never woke (built
// switched off, or copied from such): their emitters must be sized by then, to the file's limit.
TEST_F(Particles, AnEmitterWakingInPlayKeepsTheFilesLimitAndAllocatesNothing) {
    // Others already at play, as in a run, so the engine's lists of renderers have their room.
    for (int i = 0; i < 4; ++i) Make<ParticleSystem>(Quiet);
    GameObject& sleeper = engine.world().CreateObject("Sleeper", nullptr, false);
    ParticleSystem& p = *sleeper.AddComponent<ParticleSystem>();
    Quiet(p);
    // More than the limit of 150 set below, which also replaces the 1000 from Quiet, so the final
    // size of 150 shows the limit at work.
    p.bursts = {{0, 200, 200}};
    // Above the default limit, so the emitter needs more room than it was made with.
    Registry::Find("ParticleSystem")->field("maxParticles")->assign(p, json(150), LoadContext{});
    // Switched off before the world activates it, so the emitter does not wake until
    // SetActive(true) further down.
    sleeper.SetActive(false);
    engine.world().ActivateCreated(sleeper);
    GameObject& copy = engine.world().Instantiate(sleeper);
    ASSERT_FALSE(copy.activeInHierarchy());
    Run(1);

    // Counting starts before the objects are switched on, so an allocation made while waking
    // counts as well as one made while emitting.
    AllocationCounter counter;
    sleeper.SetActive(true);
    copy.SetActive(true);
    Run(3);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(p.particles().size(), 150u) << "the file's limit, not the default";
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particles().size(), 150u) << "a copy keeps the limit";
}

}  // namespace
}  // namespace qw::test
