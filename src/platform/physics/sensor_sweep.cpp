#include "platform/physics/sensor_sweep.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/contact_filter.hpp"
#include "platform/physics/physics_body.hpp"

namespace qw {

namespace {
// What b2TestOverlap, and so Box2D's sensor contacts, count as overlapping.
constexpr float kOverlap = 10.0f * b2_epsilon;
// A crossing shallower than this may be missed: the tolerance Box2D's time of impact works to.
constexpr float kPastSurface = 0.25f * b2_linearSlop;
// Only a path creeping along a surface uses them all up.
constexpr int kMaxIterations = 20;

const Collider2D& ColliderOf(b2Fixture& f) {
    return *reinterpret_cast<const Collider2D*>(f.GetUserData().pointer);
}

bool SamePair(Handle a1, Handle b1, Handle a2, Handle b2) {
    return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

// From where the body stood as the step began to where its object now is.
b2Vec2 Travel(b2Body& body) {
    return body.GetPosition() - reinterpret_cast<const PhysicsBody*>(body.GetUserData().pointer)->stepStart;
}

// Box2D's own verdict at the start of the step: its sensor contacts are brought up to date only
// there, and one that touched then was either reported by it now or entered earlier.
bool TouchedAtStart(b2Body& body, const b2Fixture& mine, const b2Fixture& other) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        const b2Contact& c = *e->contact;
        const b2Fixture* a = c.GetFixtureA();
        const b2Fixture* b = c.GetFixtureB();
        if ((a == &mine && b == &other) || (a == &other && b == &mine)) return c.IsTouching();
    }
    return false;
}

// The first point of the move, as a fraction of it, at which a shape travelling by `travel` to
// `end` overlaps a still one by Box2D's own test; negative when it never does. Both are convex, so
// their distance along the move is convex too: a Newton step can overshoot the first overlap by
// no more than the distance it aims past the surface, and a distance that stops shrinking never
// comes back down.
float FirstOverlap(b2Fixture& moving, b2Transform end, b2Vec2 travel, b2Fixture& still) {
    b2DistanceInput in;
    in.proxyA.Set(moving.GetShape(), 0);
    in.proxyB.Set(still.GetShape(), 0);
    in.transformA = end;
    in.transformB = still.GetBody()->GetTransform();
    in.useRadii = true;
    const b2Vec2 start = end.p - travel;
    b2SimplexCache cache;
    cache.count = 0;
    float t = 0;
    for (int i = 0; i < kMaxIterations; ++i) {
        in.transformA.p = start + t * travel;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance < kOverlap) return t;
        const b2Vec2 away = (1.0f / out.distance) * (out.pointA - out.pointB);
        const float closing = -b2Dot(away, travel);
        if (closing <= 0 || t >= 1) return -1;
        // Aiming just past the surface lands inside rather than creeping up on it.
        t = std::min(1.0f, t + (out.distance + kPastSurface) / closing);
    }
    return -1;
}
}  // namespace

struct SensorSweep::Query : b2QueryCallback {
    SensorSweep& sweep;
    std::size_t mover;
    b2Fixture& mine;

    Query(SensorSweep& s, std::size_t m, b2Fixture& f) : sweep(s), mover(m), mine(f) {}

    bool ReportFixture(b2Fixture* other) override {
        sweep.Consider(mover, mine, *other);
        return true;
    }
};

void SensorSweep::Reserve(std::size_t n) {
    movers_.reserve(n);
    hits_.reserve(n);
    held_.reserve(n);
}

void SensorSweep::Track(b2Body& body) {
    movers_.push_back(&body);
}

void SensorSweep::Run(b2World& world, std::vector<BegunContact>& queue) {
    for (Held& h : held_) h.seen = false;
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        hits_.clear();
        b2Body& body = *movers_[i];
        const b2Transform end = body.GetTransform();
        const b2Transform start(end.p - Travel(body), end.q);  // bullets here never turn
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            b2AABB from, to, path;
            f->GetShape()->ComputeAABB(&from, start, 0);
            f->GetShape()->ComputeAABB(&to, end, 0);
            path.Combine(from, to);
            Query q(*this, i, *f);
            world.QueryAABB(&q, path);
        }
        // Equal times keep the order they were found in, whatever std::sort does with ties.
        std::sort(hits_.begin(), hits_.end(),
                  [](const Hit& x, const Hit& y) { return x.t < y.t || (x.t == y.t && x.order < y.order); });
        for (const Hit& h : hits_) {
            const Collider2D& mine = ColliderOf(*h.mine);
            const Collider2D& other = ColliderOf(*h.other);
            queue.push_back({mine.gameObject().handle(), other.gameObject().handle(), true});
            held_.push_back({mine.handle(), other.handle(), true});
        }
    }
    movers_.clear();
    std::erase_if(held_, [](const Held& h) { return !h.seen; });
}

bool SensorSweep::Holds(const Collider2D& a, const Collider2D& b) const {
    const Handle ha = a.handle(), hb = b.handle();
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return SamePair(h.a, h.b, ha, hb); });
}

SensorSweep::Held* SensorSweep::Find(Handle a, Handle b) {
    for (Held& h : held_)
        if (SamePair(h.a, h.b, a, b)) return &h;
    return nullptr;
}

void SensorSweep::Consider(std::size_t mover, b2Fixture& mine, b2Fixture& other) {
    // Solid against solid is Box2D's own continuous collision.
    if (!mine.IsSensor() && !other.IsSensor()) return;
    b2Body& body = *mine.GetBody();
    b2Body& otherBody = *other.GetBody();
    if (&otherBody == &body) return;
    // Two bullets: the pair is the first one's.
    const auto found = std::find(movers_.begin(), movers_.end(), &otherBody);
    if (found - movers_.begin() < static_cast<std::ptrdiff_t>(mover)) return;
    Held* held = Find(ColliderOf(mine).handle(), ColliderOf(other).handle());
    if (TouchedAtStart(body, mine, other)) {
        if (held) held->seen = true;
        return;  // Box2D's own entry, or one that happened before
    }
    // In the frame of the other body, from where both stood as the step began to where they
    // stand now: the next step sets out from there.
    const b2Vec2 travel = Travel(body) - Travel(otherBody);
    const float t = FirstOverlap(mine, body.GetTransform(), travel, other);
    // The layers last: most candidates are near misses, and this is the dearer test.
    if (t < 0 || !filter_.ShouldCollide(&mine, &other)) return;
    if (held)
        held->seen = true;
    else
        hits_.push_back({t, hits_.size(), &mine, &other});
}

}  // namespace qw
