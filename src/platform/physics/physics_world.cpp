#include "platform/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/project_settings.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_body.hpp"
#include "platform/physics/physics_units.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/shape_buffer.hpp"

namespace qw {

namespace {
PhysicsWorld* g_current = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
constexpr std::size_t kReserve = 256;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Collider2D& ColliderOf(b2Fixture& f) {
    return *reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}

// Reshaping in place keeps the fixture and so its contacts: a squashing body resting on a
// platform must not begin touching it again every step.
void WriteShape(b2Fixture& f, const b2Shape& s) {
    if (f.GetType() != s.GetType()) return;  // a collider's kind of shape never changes
    if (s.GetType() == b2Shape::e_circle)
        *static_cast<b2CircleShape*>(f.GetShape()) = static_cast<const b2CircleShape&>(s);
    else if (s.GetType() == b2Shape::e_polygon)
        *static_cast<b2PolygonShape*>(f.GetShape()) = static_cast<const b2PolygonShape&>(s);
}

// Puts the body's fixtures where the body is (after a reshape) and makes Box2D look for new
// pairs at the start of the next step rather than at its end.
void Resynchronize(b2Body& b) {
    b.SetTransform(b.GetPosition(), b.GetAngle());
}

// Whether the object was put somewhere else after a MovePosition was asked for, allowing for the
// rounding of a child's position through its parents.
bool PlacedSince(Vector2 from, Vector2 now) {
    const float tolerance = 1e-5f * (1 + std::fabs(now.x) + std::fabs(now.y));
    return Vector2::Distance(from, now) > tolerance;
}

bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world, const ProjectSettings& settings, Vector2 gravity)
    : world_(world),
      gravity_(gravity),
      filter_(settings.collisionMask),
      sweep_(filter_),
      recorder_(begun_, sweep_),
      b2_(std::make_unique<b2World>(ToMetres(gravity))),
      alive_(std::make_shared<PhysicsWorld*>(this)),
      previous_(g_current) {
    b2_->SetContactFilter(&filter_);
    b2_->SetContactListener(&recorder_);
    // Sleeping bodies would miss teleports and refiltering; the scenes are small.
    b2_->SetAllowSleeping(false);
    begun_.reserve(kReserve);
    sweep_.Reserve(kReserve);
    bodies_.reserve(kReserve);
    spare_.reserve(kReserve);
    // Records made ready now: objects switched on for the first time in play (pooled creatures
    // and pickups) take one instead of allocating.
    for (std::size_t i = 0; i < kReserve; ++i) spare_.push_back(std::make_unique<PhysicsBody>());
    g_current = this;

    const std::weak_ptr<PhysicsWorld*> token = alive_;
    world.AddLayerListener([token](GameObject& o) {
        if (auto p = token.lock()) (*p)->OnLayerChanged(o);
    });
    world.AddComponentDestroyedListener([token](Component& c) {
        if (auto p = token.lock()) (*p)->OnComponentReleased(c);
    });
    // Components enabled before this world existed join it now, bodies before their shapes.
    world.ForEachComponent([this](Component& c) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(&c); rb && rb->isActiveAndEnabled()) Attach(*rb);
    });
    world.ForEachComponent([this](Component& c) {
        if (auto* col = dynamic_cast<Collider2D*>(&c); col && col->isActiveAndEnabled()) Attach(*col);
    });
}

PhysicsWorld::~PhysicsWorld() {
    alive_.reset();
    for (auto& rec : bodies_) {
        if (rec->rigidbody) rec->rigidbody->body_ = nullptr;
        for (b2Fixture* f = rec->body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D& c = ColliderOf(*f);
            c.fixture_ = nullptr;
            c.body_ = nullptr;
        }
    }
    b2_.reset();
    if (g_current == this) g_current = previous_;
}

PhysicsWorld* PhysicsWorld::current() {
    return g_current;
}

void PhysicsWorld::SetGravity(Vector2 g) {
    gravity_ = g;
    b2_->SetGravity(ToMetres(g));
}

PhysicsBody* PhysicsWorld::RecordOf(const GameObject& o) const {
    for (const auto& c : o.components()) {
        if (auto* rb = dynamic_cast<const Rigidbody2D*>(c.get()); rb && rb->body_) return rb->body_;
        if (auto* col = dynamic_cast<const Collider2D*>(c.get()); col && col->body_) return col->body_;
    }
    return nullptr;
}

PhysicsBody& PhysicsWorld::NewRecord(GameObject& o, Rigidbody2D* rb) {
    std::unique_ptr<PhysicsBody> owned;
    if (spare_.empty()) {
        owned = std::make_unique<PhysicsBody>();
    } else {
        owned = std::move(spare_.back());
        spare_.pop_back();
        *owned = PhysicsBody{};
    }
    PhysicsBody& rec = *owned;
    syncedAt_ = 0;
    const Transform& t = o.transform();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    rec.world = this;
    rec.object = &o;
    rec.rigidbody = rb;
    rec.version = t.version();
    rec.position = p.xy();
    rec.angle = t.eulerZ();
    rec.scale = {s.x, s.y};

    b2BodyDef def;
    def.type = rb ? ToB2(rb->bodyType_) : b2_staticBody;
    def.position = ToMetres(rec.position);
    def.angle = rec.angle * Mathf::Deg2Rad;
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
    rec.body = b2_->CreateBody(&def);
    rec.index = bodies_.size();
    bodies_.push_back(std::move(owned));
    return rec;
}

void PhysicsWorld::ReleaseRecord(PhysicsBody& rec) {
    b2_->DestroyBody(rec.body);
    const std::size_t i = rec.index;
    std::unique_ptr<PhysicsBody> owned = std::move(bodies_[i]);
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    spare_.push_back(std::move(owned));
}

void PhysicsWorld::ApplyBodyType(PhysicsBody& rec) {
    const b2BodyType want = rec.rigidbody ? ToB2(rec.rigidbody->bodyType_) : b2_staticBody;
    if (rec.body->GetType() != want) rec.body->SetType(want);
    ApplyMass(rec);
}

void PhysicsWorld::ApplyMass(PhysicsBody& rec) {
    // Box2D would take the mass from the shapes' areas; the component's mass is the one that
    // counts, and nothing here spins.
    if (!rec.rigidbody || rec.body->GetType() != b2_dynamicBody) return;
    const float m = std::max(rec.rigidbody->mass_, Rigidbody2D::kMinMass);
    if (rec.body->GetMass() == m) return;
    b2MassData md;
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
    rec.body->SetMassData(&md);
}

void PhysicsWorld::ReshapeAll(PhysicsBody& rec) {
    ShapeBuffer buf;
    for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext())
        WriteShape(*f, ColliderOf(*f).MakeShape(buf, rec.scale));
}

void PhysicsWorld::SyncRecord(PhysicsBody& rec) {
    const Transform& t = rec.object->transform();
    const std::uint64_t v = t.version();
    if (v == rec.version) return;
    rec.version = v;
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    const float angle = t.eulerZ();
    bool moved = p.xy() != rec.position || angle != rec.angle;
    if (Vector2{s.x, s.y} != rec.scale) {
        rec.scale = {s.x, s.y};
        ReshapeAll(rec);
        moved = true;
    }
    if (!moved) return;
    rec.position = p.xy();
    rec.angle = angle;
    rec.body->SetTransform(ToMetres(rec.position), angle * Mathf::Deg2Rad);
}

void PhysicsWorld::SyncTransforms() {
    // Several looks a step (and every collider's bounds) mostly find that nothing was written.
    const std::uint64_t now = Transform::clock();
    if (now == syncedAt_) return;
    for (auto& rec : bodies_) SyncRecord(*rec);
    syncedAt_ = now;
    ++syncs_;
}

void PhysicsWorld::Attach(Rigidbody2D& rb) {
    if (rb.body_) return;
    GameObject& o = rb.gameObject();
    PhysicsBody* rec = RecordOf(o);
    if (rec && rec->rigidbody) return;  // a second Rigidbody2D on one object: the first one drives
    if (rec) {
        rec->rigidbody = &rb;
        SyncRecord(*rec);
        ApplyBodyType(*rec);
    } else {
        rec = &NewRecord(o, &rb);
        ApplyMass(*rec);
    }
    rb.body_ = rec;
    rec->body->SetLinearVelocity(ToMetres(rb.velocity_));
}

void PhysicsWorld::Detach(Rigidbody2D& rb) {
    PhysicsBody* rec = rb.body_;
    if (!rec) return;
    rb.body_ = nullptr;
    rb.moving_ = false;
    rec->rigidbody = nullptr;
    if (rec->body->GetFixtureList())
        ApplyBodyType(*rec);  // its colliders stay, on a static body
    else
        ReleaseRecord(*rec);
}

void PhysicsWorld::Attach(Collider2D& c) {
    if (c.fixture_) return;
    GameObject& o = c.gameObject();
    PhysicsBody* rec = RecordOf(o);
    if (rec)
        SyncRecord(*rec);
    else
        rec = &NewRecord(o, nullptr);
    ShapeBuffer buf;
    b2FixtureDef def;
    def.shape = &c.MakeShape(buf, rec->scale);
    def.density = 0;
    def.friction = kFriction;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = rec->body->CreateFixture(&def);
    c.body_ = rec;
    ApplyMass(*rec);
}

void PhysicsWorld::Detach(Collider2D& c) {
    PhysicsBody* rec = c.body_;
    if (!rec) return;
    rec->body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.body_ = nullptr;
    if (!rec->rigidbody && !rec->body->GetFixtureList())
        ReleaseRecord(*rec);
    else
        ApplyMass(*rec);  // Box2D recomputed it from what is left
}

void PhysicsWorld::Reshape(Collider2D& c) {
    PhysicsBody* rec = c.body_;
    if (!rec) return;
    SyncRecord(*rec);
    ShapeBuffer buf;
    WriteShape(*c.fixture_, c.MakeShape(buf, rec->scale));
    Resynchronize(*rec->body);
}

void PhysicsWorld::PushState(PhysicsBody& rec, float dt) {
    Rigidbody2D& rb = *rec.rigidbody;
    b2Body& b = *rec.body;
    ApplyBodyType(rec);
    if (b.IsBullet() != rb.bullet_) b.SetBullet(rb.bullet_);
    b.SetGravityScale(rb.gravityScale_);
    const float drag = std::max(rb.drag_, 0.0f);
    b.SetLinearDamping(drag);
    Vector2 v = rb.velocity_;
    if (rb.moving_ && PlacedSince(rb.moveFrom_, rec.position)) rb.moving_ = false;  // the placing wins
    if (rb.moving_) {
        v = (rb.moveTarget_ - rec.position) / dt;
        // Undo what gravity and drag will do to it during the step, so it arrives exactly.
        if (b.GetType() == b2_dynamicBody) v = v * (1 + dt * drag) - gravity_ * (rb.gravityScale_ * dt);
    }
    b.SetLinearVelocity(ToMetres(v));
}

void PhysicsWorld::PullState(PhysicsBody& rec) {
    Rigidbody2D& rb = *rec.rigidbody;
    b2Body& b = *rec.body;
    if (b.GetType() == b2_staticBody) return;
    if (rb.moving_) {
        // The velocity the game gave it stays; a kinematic body lands on the exact point.
        rb.moving_ = false;
        if (b.GetType() == b2_kinematicBody) b.SetTransform(ToMetres(rb.moveTarget_), b.GetAngle());
    } else {
        rb.velocity_ = ToUnits(b.GetLinearVelocity());
    }
    Transform& t = rec.object->transform();
    const Vector2 p = ToUnits(b.GetPosition());
    if (p != rec.position) {
        rec.position = p;
        t.SetPosition({p.x, p.y, t.position().z});
    }
    rec.version = t.version();
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    for (auto& rec : bodies_) {
        rec->stepStart = rec->body->GetPosition();
        if (!rec->rigidbody) continue;
        PushState(*rec, dt);
        const b2Body& b = *rec->body;
        if (b.IsBullet() && b.GetType() == b2_dynamicBody && b.GetFixtureList()) sweep_.Track(*rec->body);
    }
    b2_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& rec : bodies_)
        if (rec->rigidbody) PullState(*rec);
    // Colliders riding on the bodies that moved go where their objects now are, so that the sweep
    // ends each path where Box2D and the next path will start.
    SyncTransforms();
    sweep_.Run(*b2_, begun_);
}

namespace {
void Deliver(GameObject& receiver, GameObject& other, bool sensor) {
    // By index: a hook may add components, or switch this object off.
    const auto& list = receiver.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!c.isActiveAndEnabled()) continue;
        if (sensor)
            c.OnTriggerEnter2D(other);
        else
            c.OnCollisionEnter2D(other);
    }
}
}  // namespace

void PhysicsWorld::DeliverContacts() {
    // Hooks may move, switch off or destroy objects but never step, so the queue holds still.
    for (std::size_t i = 0; i < begun_.size(); ++i) {
        const BegunContact c = begun_[i];
        GameObject* a = world_.Resolve(c.a);
        GameObject* b = world_.Resolve(c.b);
        if (!a || !b) continue;
        Deliver(*a, *b, c.sensor);
        Deliver(*b, *a, c.sensor);
    }
    begun_.clear();
}

namespace {
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::uint32_t mask = 0;
    float minDepth = 0, maxDepth = 0;
    Collider2D* best = nullptr;
    float bestDepth = 0;

    bool ReportFixture(b2Fixture* f) override {
        if (!f->TestPoint(point)) return true;
        Collider2D& c = ColliderOf(*f);
        const GameObject& o = c.gameObject();
        if (!InMask(mask, o.layer())) return true;
        const float z = o.transform().position().z;
        if (z < minDepth || z > maxDepth) return true;
        // Nearest the camera wins; among equals the older collider, whatever the tree's order.
        if (!best || z < bestDepth || (z == bestDepth && c.handle().serial < best->handle().serial)) {
            best = &c;
            bestDepth = z;
        }
        return true;
    }
};
}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask, float minDepth,
                                       float maxDepth) {
    SyncTransforms();
    PointQuery q;
    q.point = ToMetres(point);
    q.mask = layerMask;
    q.minDepth = minDepth;
    q.maxDepth = maxDepth;
    b2AABB box;
    const b2Vec2 pad(b2_linearSlop, b2_linearSlop);
    box.lowerBound = q.point - pad;
    box.upperBound = q.point + pad;
    b2_->QueryAABB(&q, box);
    return q.best;
}

void PhysicsWorld::OnLayerChanged(GameObject& o) {
    PhysicsBody* rec = RecordOf(o);
    if (!rec) return;
    for (b2Fixture* f = rec->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    Resynchronize(*rec->body);
}

void PhysicsWorld::OnComponentReleased(Component& c) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c); rb && rb->body_)
        Detach(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(&c); col && col->body_)
        Detach(*col);
}

}  // namespace qw
