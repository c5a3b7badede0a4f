#pragma once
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

// Box2D tests trigger areas only where the bodies stand between steps, so a bullet launched at
// full speed can pass a pickup without ever overlapping it. This follows each bullet along the
// path it took during the step, relative to every area near it, and reports the areas it crossed.
//
// An entry it reported stays held while the pair overlaps anywhere along the steps that follow:
// meanwhile Box2D's own report of it (one step late, or after a teleport or squash flickered
// the overlap at an edge) is left out, and the sweep does not report it again.
class SensorSweep {
  public:
    explicit SensorSweep(ContactFilter& filter) : filter_(filter) {}

    void Reserve(std::size_t n);

    // Before the step: a bullet to follow.
    void Track(b2Body& body);
    // After the step, with every body where its object now is: the entries along the tracked
    // paths onto the queue, in path order body by body. Forgets the tracked bodies.
    void Run(b2World& world, std::vector<BegunContact>& queue);

    // Whether this pair of colliders is an entry the sweep reported and still holds.
    bool Holds(const Collider2D& a, const Collider2D& b) const;

  private:
    struct Hit {
        float t;  // along the path, 0 at the start of the step and 1 at its end
        std::size_t order;
        b2Fixture* mine;
        b2Fixture* other;
    };
    struct Held {
        Handle a;
        Handle b;
        bool seen;  // overlapping somewhere along this step
    };
    struct Query;

    ContactFilter& filter_;
    std::vector<b2Body*> movers_;
    std::vector<Hit> hits_;
    std::vector<Held> held_;

    void Consider(std::size_t mover, b2Fixture& mine, b2Fixture& other);
    Held* Find(Handle a, Handle b);
};

}  // namespace qw
