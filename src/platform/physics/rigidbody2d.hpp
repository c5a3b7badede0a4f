#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/rigidbody_type2d.hpp"

namespace qw {

class PhysicsWorld;
struct PhysicsBody;

// Puts its object under the physics simulation, together with the object's colliders. The values
// here are the body's own between steps: what game code writes reaches the simulation at the
// next step, and each step writes back velocity and position (to the transform). The body never
// rotates by itself.
class Rigidbody2D : public Component {
    QW_REFLECTED;

  public:
    Rigidbody2D() = default;
    // Copies get the settings and the motion, not the simulated body.
    Rigidbody2D(const Rigidbody2D& o);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    // Units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    // Continuous collision against other moving bodies too, and trigger areas caught along the
    // whole path of a step, for small fast bodies (dynamic ones).
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet) { bullet_ = bullet; }

    // The object's position in the world (units); setting it teleports the body.
    Vector2 position() const;
    void SetPosition(Vector2 p);

    // An impulse: changes the velocity of a dynamic body by impulse / mass at once.
    void AddForce(Vector2 impulse);
    // Moves the body through the next step so that it arrives there at the end of the step,
    // pushing what lies in its way; the velocity is left as it was. Placing the object through
    // its transform after this call wins over the move.
    void MovePosition(Vector2 target);

    void OnEnable() override;
    void OnDisable() override;
    static constexpr float kMinMass = 0.0001f;

  private:
    friend class PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    bool bullet_ = false;

    bool moving_ = false;  // a MovePosition waits for the next step
    Vector2 moveTarget_{};
    Vector2 moveFrom_{};  // where the object stood when the move was asked for
    PhysicsBody* body_ = nullptr;
};

}  // namespace qw
