/*
 * Loads scenes from JSON text through the real SceneLoader and checks that physics components take
 * their fields from it. Each test writes its text to a temporary file, loads it into the fixture's
 * engine and then inspects the objects or the error. The good scene is also stepped, which shows
 * that the loaded values reach the simulation and not just the getters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "physics_fixture.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/polygon_collider2d.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

class PhysicsScene : public PhysicsFixture {
  protected:
    // Removing a file that was never written is no error, so this also holds for a test that loads
    // nothing.
    ~PhysicsScene() override { fs::remove(file_); }
    void Load(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the loader opens it. Opening truncates, so a later Load replaces the earlier
        // scene.
        std::ofstream(file_) << text;
        SceneLoader loader(engine);
        loader.LoadSceneFile(file_);
    }
    // The process id keeps test processes running side by side from overwriting each other's
    // scene.
    fs::path file_ = fs::temp_directory_path() / ("qw_physics_" + std::to_string(::getpid()) + ".json");
};

TEST_F(PhysicsScene, EveryBodyAndColliderFieldComesFromTheSceneFile) {
    Load(R"({"objects": [
        {"name": "Bunny", "layer": 9, "position": [0, 3], "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "velocity": [0, -20],
             "mass": 2, "drag": 0.5, "bullet": true},
            {"type": "BoxCollider2D", "size": [0.8, 1.2], "offset": [0, 0.1]}]},
        {"name": "Platform", "layer": 8, "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "PolygonCollider2D", "points": [[-2, -0.25], [2, -0.25], [2, 0.25], [-2, 0.25]]}]},
        {"name": "Carrot", "position": [10, 0], "components": [
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]}
    ]})");
    GameObject& bunny = *world.Find("Bunny");
    const Rigidbody2D& rb = Rb(bunny);
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb.gravityScale(), 0);
    EXPECT_EQ(rb.velocity(), (Vector2{0, -20}));
    EXPECT_EQ(rb.mass(), 2);
    EXPECT_EQ(rb.drag(), 0.5f);
    EXPECT_TRUE(rb.bullet());
    const auto* box = bunny.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vector2{0.8f, 1.2f}));
    EXPECT_EQ(box->offset(), (Vector2{0, 0.1f}));
    // The file gives this body type as the number 1, the bunny's as a name; both spellings must
    // work.
    EXPECT_TRUE(world.Find("Platform")->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_EQ(world.Find("Platform")->GetComponent<PolygonCollider2D>()->points().size(), 4u);
    const auto* circle = world.Find("Carrot")->GetComponent<CircleCollider2D>();
    EXPECT_EQ(circle->radius(), 0.3f);
    EXPECT_TRUE(circle->isTrigger());

    // One second. At 20 units a second, slowed a little by drag, the bunny needs only a few steps
    // to fall the 2.25 units to the platform; with gravity scale 0 its velocity alone carries it
    // there.
    Step(50);
    // The box reaches 1.2 / 2 = 0.6 below its centre, which sits 0.1 above the object, so the feet
    // are 0.5 below the position. The platform's top is at 0.25.
    EXPECT_NEAR(Y(bunny), 0.25f + 0.5f, 0.1f);  // its feet (offset box) on the platform's top
    // The carrot counts too, although it has a collider and no Rigidbody2D.
    EXPECT_EQ(physics->bodyCount(), 3u);
}

struct BadField {
    const char* name;
    const char* component;
    // A piece the message must contain, not the whole of it, so the rest of the wording may change
    // freely.
    const char* expect;
};

TEST_F(PhysicsScene, ABadValueIsAnErrorNamingTheObjectAndTheField) {
    const BadField cases[] = {
        {"unknown body type", R"({"type": "Rigidbody2D", "bodyType": "Sideways"})",
         "field \"Rigidbody2D.bodyType\": expected \"Dynamic\", \"Kinematic\" or \"Static\""},
        {"body type out of range", R"({"type": "Rigidbody2D", "bodyType": 3})", "Rigidbody2D.bodyType"},
        {"size not a vector", R"({"type": "BoxCollider2D", "size": 2})", "BoxCollider2D.size"},
        {"too few points", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})",
         "field \"PolygonCollider2D.points\": expected 3 to 8"},
        {"points on a line", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]]})",
         "PolygonCollider2D.points"},
        {"a point that is no point", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1]]})",
         "point 2: expected [x, y]"},
        {"trigger flag not a bool", R"({"type": "CircleCollider2D", "isTrigger": 1})", "isTrigger"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Load(std::string(R"({"objects": [{"name": "Crate", "components": [)") + c.component + "]}]}");
            // Reached only if the bad scene loaded without an error. An exception of another type
            // isn't caught below and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("object \"Crate\""), std::string::npos) << m;
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        }
        // A failed load must leave no body behind. The cases share one world, so a leftover would
        // also spoil the count for those after it.
        EXPECT_EQ(physics->bodyCount(), 0u);
    }
}

}  // namespace
}  // namespace qw::test
