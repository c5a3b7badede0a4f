#include "menu/TouchListener.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/component_registration.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/world_pointer.hpp"

namespace {

void Send(const qw::Ref<qw::GameObject>& target, std::string_view message, const qw::Touch& touch) {
    // A handler may have destroyed the object since it was found.
    if (qw::GameObject* o = target.get()) qw::SendMessage(*o, message, qw::Value{touch});
}

}  // namespace

void TouchListener::Awake() {
    // Room for every finger at once, so that steady touching never allocates.
    trackedObjectList.reserve(2 * qw::InputState::kMaxTouches);
    trackedTouchList.reserve(qw::InputState::kMaxTouches);
}

void TouchListener::Start() {
    parentCamera = GetComponent<qw::Camera>();
}

qw::GameObject* TouchListener::HitObject(qw::Vector2 screen) const {
    const qw::Camera* camera = parentCamera.get();
    if (!camera) return nullptr;
    // Our cameras look straight down +z and every collider is flat at its object's depth, so the
    // modes differ only in the depths they take in: along the camera's ray from its near plane,
    // or the clip range around this object's own depth.
    if (colliderMode == ColliderMode::Collider) {
        const qw::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        const float from = ray.origin.z, to = ray.origin.z + camera->farClipPlane * ray.direction.z;
        return qw::WorldPointer::ObjectAt(*camera, screen, std::min(from, to), std::max(from, to));
    }
    const float z = transform().position().z;
    return qw::WorldPointer::ObjectAt(*camera, screen, z + camera->nearClipPlane, z + camera->farClipPlane);
}

bool TouchListener::IsTracked(const qw::Ref<qw::GameObject>& object) const {
    return std::any_of(trackedObjectList.begin(), trackedObjectList.end(),
                       [&](const TrackedObject& t) { return t.gameObject == object; });
}

// The pointer reaches into the list, so it must not be kept past Forget or a new entry.
const TouchListener::TrackedObject* TouchListener::FirstTracked(int fingerId) const {
    for (const TrackedObject& t : trackedObjectList)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchListener::Forget(int fingerId) {
    std::erase_if(trackedObjectList,
                  [fingerId](const TrackedObject& t) { return t.touch.fingerId == fingerId; });
}

void TouchListener::Route(const qw::Touch& touch) {
    const qw::Ref<qw::GameObject> hit = HitObject(touch.position);
    switch (touch.phase) {
        case qw::TouchPhase::Began:
            // An object is followed by the first finger that went down on it only.
            if (hit && !IsTracked(hit)) {
                // A second finger on the same object gets no entry, so it causes no OnTouchDrag or
                // OnTouchUp there.
                trackedObjectList.emplace_back(touch, hit);
                Send(hit, "OnTouchDown", touch);
            }
            break;
        case qw::TouchPhase::Moved: {
            // A finger with no stored position counts as not having moved, which gives over and
            // neither enter nor exit.
            qw::Vector2 previous = touch.position;
            for (const TrackedTouch& t : trackedTouchList)
                if (t.fingerId == touch.fingerId) {
                    previous = t.position;
                    break;
                }
            // The old position is tested against the scene as it is now, so an object that slid
            // away from under the finger is not found there.
            const qw::Ref<qw::GameObject> before = HitObject(previous);
            if (const TrackedObject* t = FirstTracked(touch.fingerId))
                Send(t->gameObject, "OnTouchDrag", touch);
            if (hit == before) {
                if (hit) Send(hit, "OnTouchOver", touch);
            } else {
                if (hit) Send(hit, "OnTouchEnter", touch);
                if (before) Send(before, "OnTouchExit", touch);
            }
            break;
        }
        case qw::TouchPhase::Stationary:
            if (const TrackedObject* t = FirstTracked(touch.fingerId))
                Send(t->gameObject, "OnTouchDrag", touch);
            if (hit) Send(hit, "OnTouchOver", touch);
            break;
        case qw::TouchPhase::Ended:
            if (const TrackedObject* t = FirstTracked(touch.fingerId)) {
                // Copied out of the list entry, so both messages go to the same object. The button
                // message comes first and needs the lift to be on the object the finger went down
                // on.
                const qw::Ref<qw::GameObject> downOn = t->gameObject;
                if (downOn == hit) Send(downOn, "OnTouchUpAsButton", touch);
                Send(downOn, "OnTouchUp", touch);
            }
            Forget(touch.fingerId);
            break;
        case qw::TouchPhase::Canceled:
            // No up message goes out; the object just stops being followed.
            Forget(touch.fingerId);
            break;
    }
}

void TouchListener::Update() {
    // One look at the fingers for the whole frame, whatever the handlers do meanwhile.
    const qw::InputState& input = qw::Input::state();
    const int count = std::clamp(input.touchCount, 0, qw::InputState::kMaxTouches);
    std::array<qw::Touch, qw::InputState::kMaxTouches> touches{};
    std::copy_n(input.touches.begin(), count, touches.begin());
    for (int i = 0; i < count; ++i) Route(touches[static_cast<std::size_t>(i)]);
    // Refilled only after routing, since Route compares against the last frame's positions.
    trackedTouchList.clear();
    for (int i = 0; i < count; ++i) {
        const qw::Touch& t = touches[static_cast<std::size_t>(i)];
        trackedTouchList.emplace_back(t.fingerId, t.position);
    }
}

QW_COMPONENT(TouchListener) {
    type.QW_FIELD(colliderMode);
}
