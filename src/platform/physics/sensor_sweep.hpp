#pragma once
#include <box2d/b2_math.h>

#include <cstddef>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/physics/contact_recorder.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace qw {

class Collider2D;
class ContactFilter;

// Box2D tests trigger areas only where the bodies stand after a step, so a bullet launched at
// full speed can pass a pickup between two steps without ever overlapping it. This follows each
// bullet along the path it took during the step and reports the areas it crossed on the way.
//
// Box2D itself sees an area a body ended inside only at the next step; the sweep has reported
// that entry already, so the recorder asks here before queueing it again.
class SensorSweep {
  public:
    explicit SensorSweep(ContactFilter& filter) : filter_(filter) {}

    void Reserve(std::size_t n);

    // Before the step: a bullet and where it sets out from.
    void Track(b2Body& body);
    // After the step: the entries along the tracked paths, in path order body by body. Forgets
    // the tracked bodies; remembers what it reported until the next call.
    void Run(float dt, b2World& world, std::vector<BegunContact>& queue);

    // Whether the last Run reported an entry of this pair of colliders.
    bool Reported(const Collider2D& a, const Collider2D& b) const;

  private:
    struct Mover {
        b2Body* body;
        b2Vec2 from;
    };
    struct Hit {
        float t;  // along the path, 0 at the start of the step and 1 at its end
        std::size_t order;
        b2Fixture* mine;
        b2Fixture* other;
    };
    struct Pair {
        Handle a;
        Handle b;
    };
    struct Query;

    ContactFilter& filter_;
    std::vector<Mover> movers_;
    std::vector<Hit> hits_;
    std::vector<Pair> reported_;

    void Sweep(std::size_t mover, float dt, b2World& world);
    // Where the other fixture's body stood at the start of the step, relative to where it is now.
    b2Vec2 Travel(const b2Body& body, std::size_t mover, float dt) const;
    void Consider(std::size_t mover, b2Fixture& mine, b2Fixture& other, float dt);
};

}  // namespace qw
