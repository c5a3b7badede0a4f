#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/contact_filter.hpp"
#include "platform/physics/contact_recorder.hpp"
#include "platform/physics/sensor_sweep.hpp"

class b2World;

namespace qw {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class World;
struct PhysicsBody;
struct ProjectSettings;

// The Box2D world behind the scene's Rigidbody2D and Collider2D components. It runs in metres
// (units x kMetresPerUnit); everything it offers takes and gives units.
class PhysicsWorld {
  public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};  // units/s²
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsWorld(World& world, const ProjectSettings& settings, Vector2 gravity = kDefaultGravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world the components join when they are enabled (the latest one made).
    static PhysicsWorld* current();

    // One step of dt seconds: takes in transform writes and the bodies' values, simulates, writes
    // positions and velocities back, and keeps the contacts that began for DeliverContacts. A
    // bullet's trigger entries count wherever along the step's path they happened.
    void Step(float dt);
    // OnCollisionEnter2D / OnTriggerEnter2D for the contacts the last step began, to both objects;
    // an object inactive or destroyed by then receives nothing.
    void DeliverContacts();

    // The collider under a world point on one of the layers in the mask whose object's z lies in
    // [minDepth, maxDepth]; of several, the one nearest the camera (smallest z). Null when none.
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers,
                             float minDepth = -std::numeric_limits<float>::infinity(),
                             float maxDepth = std::numeric_limits<float>::infinity());

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);
    std::size_t bodyCount() const { return bodies_.size(); }
    // Contacts the last step began that DeliverContacts has not yet handed out.
    std::size_t begunContacts() const { return begun_.size(); }

    // Takes in transforms written since the last look (teleports, new scales).
    void SyncTransforms();
    // How many times SyncTransforms found writes to pass on. When a look at a collider does it
    // matters to the bodies; a recorded run notes the ones outside the physics steps.
    std::uint64_t syncs() const { return syncs_; }

    // For the components: joining and leaving the simulation, shape changes.
    void Attach(Rigidbody2D& rb);
    void Detach(Rigidbody2D& rb);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Reshape(Collider2D& c);

  private:
    World& world_;
    Vector2 gravity_;
    std::vector<BegunContact> begun_;
    ContactFilter filter_;
    SensorSweep sweep_;
    ContactRecorder recorder_;
    std::unique_ptr<b2World> b2_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsBody>> spare_;
    std::uint64_t syncs_ = 0;
    std::uint64_t syncedAt_ = 0;  // the transform clock when every record last agreed; 0: unknown
    // Listeners left with the object world test this, since they may outlive the physics world.
    std::shared_ptr<PhysicsWorld*> alive_;
    PhysicsWorld* previous_ = nullptr;

    PhysicsBody* RecordOf(const GameObject& o) const;
    PhysicsBody& NewRecord(GameObject& o, Rigidbody2D* rb);
    void ReleaseRecord(PhysicsBody& rec);
    void ApplyBodyType(PhysicsBody& rec);
    void ApplyMass(PhysicsBody& rec);
    void ReshapeAll(PhysicsBody& rec);
    void SyncRecord(PhysicsBody& rec);
    void PushState(PhysicsBody& rec, float dt);
    void PullState(PhysicsBody& rec);
    void OnLayerChanged(GameObject& o);
    void OnComponentReleased(Component& c);
};

}  // namespace qw
