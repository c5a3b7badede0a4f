#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace qw {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived
// through the parents on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Rotation about z in degrees, world space.
    float eulerZ() const { return rotation().zDegrees(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    // Keeps the world position when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int i) const;
    // A descendant by a path of names separated by '/', e.g. "Fill Area/Fill".
    Transform* Find(std::string_view path) const;

    // Bumped by every write here or in an ancestor's transform, so caches (bodies, renderers)
    // can tell cheaply that they must re-read.
    std::uint64_t version() const;
    // The last version handed out to any transform: unchanged, nothing anywhere has moved.
    static std::uint64_t clock();

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t ownVersion_ = 1;
    void Touch();
};

}  // namespace qw
