/*
 * Checks point queries against colliders stacked on one spot, where the layer mask and depth range
 * decide which are considered and the smallest z wins. The fixture's constructor builds the stack,
 * and NameAt turns each answer into a name that can be compared. The last test does without the
 * fixture because it needs a state with no physics world.
 */
#include <gtest/gtest.h>

#include <limits>

#include "physics_fixture.hpp"
#include "platform/physics/physics2d.hpp"

namespace qw::test {
namespace {

// Three stacked menu toys over one point, at different depths and on different layers.
class PhysicsOverlapPoint : public PhysicsFixture {
  protected:
    PhysicsOverlapPoint() {
        // Layers 5, 0 and 8 go with depths -1, 0 and 2, so a mask or a depth range can single out
        // each toy.
        Toy("Front", 5, -1, false);
        Toy("Middle", 0, 0, true);  // triggers count as well
        Toy("Back", 8, 2, false);
    }
    GameObject& Toy(const std::string& name, int layer, float z, bool trigger) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition({0, 0, z});
        o.AddComponent<CircleCollider2D>()->SetIsTrigger(trigger);
        return o;
    }
    static std::string NameAt(Vector2 p, std::uint32_t mask, float minDepth, float maxDepth) {
        Collider2D* c = Physics2D::OverlapPoint(p, mask, minDepth, maxDepth);
        // A miss comes back as null and becomes "none", which lets the table list hits and misses
        // in one column.
        return c ? c->gameObject().name : "none";
    }
};

// As both ends of the depth range, with opposite signs, this excludes no depth.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Shifting an unsigned 1 keeps layer 31 well defined; the layer must lie from 0 to 31.
constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}

struct QueryCase {
    const char* name;
    Vector2 point;
    std::uint32_t mask;
    float minDepth, maxDepth;
    const char* expected;
};

TEST_F(PhysicsOverlapPoint, FindsTheNearestColliderOnTheMaskedLayersWithinTheDepthRange) {
    const QueryCase cases[] = {
        {"all layers: the smallest z", {0, 0}, Physics2D::kAllLayers, -kInf, kInf, "Front"},
        {"edge of the circles", {0.45f, 0}, Physics2D::kAllLayers, -kInf, kInf, "Front"},
        {"outside every shape", {0.6f, 0}, Physics2D::kAllLayers, -kInf, kInf, "none"},
        {"front layer masked out", {0, 0}, Bit(0) | Bit(8), -kInf, kInf, "Middle"},
        {"only the back layer", {0, 0}, Bit(8), -kInf, kInf, "Back"},
        {"no layer", {0, 0}, 0, -kInf, kInf, "none"},
        {"depth range skips the front", {0, 0}, Physics2D::kAllLayers, -0.5f, 10, "Middle"},
        {"depth range ends are inclusive", {0, 0}, Physics2D::kAllLayers, 2, 2, "Back"},
        {"depth range holds nothing", {0, 0}, Physics2D::kAllLayers, 3, 10, "none"},
    };
    // For example, Bit(0) | Bit(8) is 257, which drops Front on layer 5 and leaves depths 0 and 2,
    // so Middle wins.
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameAt(c.point, c.mask, c.minDepth, c.maxDepth), c.expected);
    }
}

TEST_F(PhysicsOverlapPoint, SeesObjectsWhereTheyAreNowAndIgnoresSwitchedOffOnes) {
    world.Find("Front")->SetActive(false);
    EXPECT_EQ(NameAt({0, 0}, Physics2D::kAllLayers, -kInf, kInf), "Middle");
    // Moved this frame, before any step: the query already finds it at its new place.
    world.Find("Middle")->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(NameAt({30, 0}, Physics2D::kAllLayers, -kInf, kInf), "Middle");
    // With Front off and Middle moved away, Back is the only toy left at the origin.
    EXPECT_EQ(NameAt({0, 0}, Physics2D::kAllLayers, -kInf, kInf), "Back");
}

TEST(PhysicsOverlapPointWithoutWorld, FindsNothing) {
    ASSERT_EQ(PhysicsWorld::current(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace qw::test
