#pragma once
// Follows every finger on the screen and tells the objects under them: down, drag, over, enter,
// exit, up and up-as-button, each with the finger's touch as the argument. An object without a
// handler for a message ignores it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/named_enum.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/touch.hpp"
#include "platform/render/camera.hpp"

class TouchListener : public qw::Component {
  public:
    enum class ColliderMode { Collider = 0, FlatCollider = 1 };

    // A finger that went down on an object and has not been lifted yet.
    class TrackedObject {
      public:
        TrackedObject(const qw::Touch& touch, qw::Ref<qw::GameObject> gameObject)
            : touch(touch), gameObject(gameObject) {}
        qw::Touch touch;
        qw::Ref<qw::GameObject> gameObject;
    };

    // Where a finger was at the end of the last frame.
    class TrackedTouch {
      public:
        TrackedTouch(int fingerId, qw::Vector2 position) : fingerId(fingerId), position(position) {}
        int fingerId = 0;
        qw::Vector2 position;
    };

    ColliderMode colliderMode = ColliderMode::Collider;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    QW_REFLECTED;
    qw::Ref<qw::Camera> parentCamera;
    std::vector<TrackedObject> trackedObjectList;
    std::vector<TrackedTouch> trackedTouchList;

    qw::GameObject* HitObject(qw::Vector2 screen) const;
    bool IsTracked(const qw::Ref<qw::GameObject>& object) const;
    const TrackedObject* FirstTracked(int fingerId) const;
    void Forget(int fingerId);
    void Route(const qw::Touch& touch);
};

inline constexpr qw::EnumNames<TouchListener::ColliderMode, 2> kColliderModeNames{
    "ColliderMode", {"Collider", "FlatCollider"}};
template <>
struct qw::FieldTraits<TouchListener::ColliderMode> : qw::NamedEnumTraits<kColliderModeNames> {};
