// The chain, water and effect prefabs as the run scene uses them.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/register_types.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "run/scr_cloud.hpp"
#include "run/scr_ctrlWater.hpp"
#include "run/scr_decorPlacer.hpp"
#include "run/scr_destroyObjectsUnderSea.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_platform.hpp"
#include "run/scr_platformMoving.hpp"
#include "run/scr_platformMulti.hpp"
#include "run/scr_water.hpp"
#include "support/build_paths.hpp"

namespace run_test {
namespace {

// Loads the prefabs from the real assets with an engine built anew for each test. The loader is
// declared after the engine it is built on, so it is destroyed first; swapping the two members
// would reverse that.
class ChainPrefabs : public ::testing::Test {
  protected:
    ChainPrefabs() {
        // Registration comes before the loader exists, so the component types are known by the
        // time a prefab is read.
        qw::app::RegisterAllTypes();
        qw::EngineOptions o;
        o.assets = QW_ASSETS;
        engine = std::make_unique<qw::Engine>(o);
        // The clips the prefabs name come with the sound system.
        engine->AddSystem(
            std::make_unique<qw::AudioSystem>(*engine, qw::AudioSystemOptions{.loopback = true}));
        loader = std::make_unique<qw::SceneLoader>(*engine);
    }
    std::unique_ptr<qw::Engine> engine;
    std::unique_ptr<qw::SceneLoader> loader;
};

// Worked out by KindOf from tag and components, as a platform carries no such value itself.
// Failure messages print it as a number, counting from plain as 0 to movingCloud as 6.
enum class Kind { plain, rock, cloud, moving, multi, movingRock, movingCloud };

Kind KindOf(const qw::GameObject& p) {
    const bool moves = p.GetComponent<scr_platformMoving>() != nullptr;
    // The multi component decides before the tag is looked at, so a multi platform tagged as rock
    // would still be multi. After that the tag picks the family and the moving component the
    // variant: PlatformRock with scr_platformMoving is movingRock, and neither tag nor mover is
    // plain.
    if (p.GetComponent<scr_platformMulti>()) return Kind::multi;
    if (p.CompareTag("PlatformRock")) return moves ? Kind::movingRock : Kind::rock;
    if (p.CompareTag("PlatformCloud")) return moves ? Kind::movingCloud : Kind::cloud;
    return moves ? Kind::moving : Kind::plain;
}

// Plain, rock and cloud platforms from the start, moving ones from index 29 (100 m), multi
// platforms from 38 (250 m), harder mixes behind them (500 m); the last entry is never drawn.
bool Belongs(std::size_t i, std::size_t size, Kind k) {
    // The bounds 28, 37 and 47 are the last indices CandidateRange is expected to give for the
    // first three height bands, so a change to the bands has to be made in both places.
    if (i <= 28) return k == Kind::plain || k == Kind::rock || k == Kind::cloud;
    if (i <= 37) return k == Kind::moving;
    if (i <= 47) return k == Kind::multi;
    // With 60 entries this covers 48 to 58, and index 59 falls through to accept any kind. Writing
    // i + 1 < size avoids subtracting from an unsigned size.
    if (i + 1 < size) return k == Kind::movingRock || k == Kind::movingCloud;
    return true;
}

TEST_F(ChainPrefabs, ThePoolGrowsHarderTowardItsBack) {
    qw::GameObject& chain = loader->Prefab("chain");
    const auto* creator = chain.GetComponent<scr_lvlCreator>();
    ASSERT_NE(creator, nullptr);
    const auto& pool = creator->platformsPool;
    // Fatal, because the count at the end indexes entries 0 to 28 directly and would read past the
    // end of a shorter pool.
    ASSERT_GE(pool.size(), 60u);
    std::set<const qw::GameObject*> distinct;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        SCOPED_TRACE(i);
        const qw::GameObject* p = pool[i].get();
        ASSERT_NE(p, nullptr);
        // A set keeps one copy of each pointer, so a platform listed twice leaves it smaller than
        // the pool and fails the comparison after the loop.
        distinct.insert(p);
        EXPECT_FALSE(p->activeSelf()) << "pool entries wait switched off";
        EXPECT_EQ(p->layer(), 8);
        const Kind k = KindOf(*p);
        EXPECT_TRUE(Belongs(i, pool.size(), k)) << static_cast<int>(k);
        if (k == Kind::cloud || k == Kind::movingCloud) {
            EXPECT_NE(p->GetComponent<scr_cloud>(), nullptr);
            EXPECT_NE(p->GetComponent<qw::AudioSource>(), nullptr)
                << "without a landing sound it would not fade";
        }
        if (k == Kind::moving || k == Kind::movingRock || k == Kind::movingCloud) {
            const auto* body = p->GetComponent<qw::Rigidbody2D>();
            ASSERT_NE(body, nullptr);
            // A kinematic body is not pushed by gravity or contacts, so the bunny's landing cannot
            // knock a moving platform off its path.
            EXPECT_TRUE(body->isKinematic());
        }
    }
    EXPECT_EQ(distinct.size(), pool.size());
    for (Kind k : {Kind::plain, Kind::rock, Kind::cloud}) {
        int n = 0;
        // Belongs would accept 29 plain platforms here, so this count is what enforces the mix: at
        // least five each of plain, rock and cloud among the first 29.
        for (std::size_t i = 0; i <= 28; ++i) n += KindOf(*pool[i]) == k ? 1 : 0;
        EXPECT_GE(n, 5) << static_cast<int>(k);
    }
}

TEST_F(ChainPrefabs, EveryChainPlatformSinksAndHasASlotForWhatComesLater) {
    qw::GameObject& chain = loader->Prefab("chain");
    int platforms = 0;
    for (const char* group : {"start", "pool"}) {
        const qw::GameObject* g = chain.FindChild(group);
        ASSERT_NE(g, nullptr);
        for (const qw::GameObject* p : g->children()) {
            SCOPED_TRACE(p->name);
            ++platforms;
            EXPECT_NE(p->GetComponent<scr_destroyObjectsUnderSea>(), nullptr);
            const auto* collider = p->GetComponent<qw::Collider2D>();
            ASSERT_NE(collider, nullptr);
            EXPECT_FALSE(collider->isTrigger());
            // The link and the placer are optional, because most start platforms have no link;
            // their rules are checked only where the component is found.
            if (const auto* link = p->GetComponent<scr_platform>()) {
                // Fatal, so that the two lines below can read element 0.
                ASSERT_EQ(link->decor.size(), 1u);
                // The slot has to be the platform's own child; a slot shared with another platform
                // would fail here.
                EXPECT_EQ(link->decor[0]->parent(), p);
                EXPECT_FALSE(link->decor[0]->activeSelf());
            }
            if (const auto* placer = p->GetComponent<scr_decorPlacer>()) {
                for (const auto& d : placer->decorOBJ) EXPECT_FALSE(d->activeSelf());
            }
        }
    }
    // The count covers both groups together, so a larger pool can make up for fewer start
    // platforms.
    EXPECT_GE(platforms, 63);
    // Only the top start platform starts the chain; the others would start chains of their own.
    int links = 0;
    for (const qw::GameObject* p : chain.FindChild("start")->children())
        links += p->GetComponent<scr_platform>() ? 1 : 0;
    EXPECT_EQ(links, 1);
}

TEST_F(ChainPrefabs, SideLimitsKeepTheClimbOnScreen) {
    const auto* creator = loader->Prefab("chain").GetComponent<scr_lvlCreator>();
    // With limits like these, SuccessorX turns a step of 8 to the right from x 10, which would
    // reach 18, into a step to the left that ends at 2.
    EXPECT_FLOAT_EQ(creator->leftLimit(), -14);
    EXPECT_FLOAT_EQ(creator->rightLimit(), 14);
}

TEST_F(ChainPrefabs, TheWaterMeasuresFromItsSurfaceAndSwallowsThroughItsTrigger) {
    qw::GameObject& water = loader->Prefab("water");
    const auto* control = water.GetComponent<scr_ctrlWater>();
    ASSERT_NE(control, nullptr);
    // The surface is a reference that may be unset, so it is tested before its name is read.
    ASSERT_TRUE(control->surface);
    EXPECT_EQ(control->surface->name, "waterSurface");
    const qw::GameObject* trigger = water.FindChild("trigger");
    ASSERT_NE(trigger, nullptr);
    // A trigger reports overlap without blocking, so the bunny can sink into the water, whereas
    // the chain platforms must not be triggers.
    EXPECT_TRUE(trigger->GetComponent<qw::Collider2D>()->isTrigger());
    const auto* swallow = trigger->GetComponent<scr_water>();
    ASSERT_NE(swallow, nullptr);
    EXPECT_TRUE(swallow->prtcl_dive);
}

TEST_F(ChainPrefabs, EffectsPlayOnceAndEnd) {
    for (const char* name : {"ptcl_rockBreak", "prtcl_dive", "prtcl_kangarooPoof", "prtcl_owlPoof"}) {
        SCOPED_TRACE(name);
        const auto* p = loader->Prefab(name).GetComponent<qw::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        // Not looping lets the effect run out, and playing on awake means that whoever creates it
        // need not start it.
        EXPECT_FALSE(p->looping);
        EXPECT_TRUE(p->playOnAwake);
    }
    EXPECT_NE(loader->Prefab("ptcl_rockBreak").GetComponent<qw::AudioSource>(), nullptr);
    EXPECT_NE(loader->Prefab("prtcl_dive").GetComponent<qw::AudioSource>(), nullptr);
}

}  // namespace
}  // namespace run_test
