#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/effects/curve.hpp"
#include "platform/render/sprite_library.hpp"

namespace qw {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { Greater, Less, True, False };

// A trigger's condition is True; it holds while the trigger is set.
struct AnimatorCondition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0;
};

// Calls the method of that name on every component of the animated object when the state's
// clock passes `time` seconds.
struct AnimationEvent {
    float time = 0;
    std::string method;
};

struct AnimatorState {
    std::string name;
    std::vector<SpriteRef> frames;
    float frameRate = 12;
    bool loop = true;
    float speed = 1;
    // Written to the target only where present, so code may own what a state leaves alone.
    std::optional<Curve> scaleX, scaleY, rotation;
    std::vector<AnimationEvent> events;
    // Seconds of one pass: the frames, or the longest curve or event when longer.
    float length = 0;
};

// How transitions name every state at once.
inline constexpr const char* kAnyStateName = "any";

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the state has played this share of its length
    // (below 1 on a loop: once every pass).
    std::optional<float> exitTime;
    bool toSelf = false;  // from any state: may restart the state it is in
};

// The graph an animator plays: parameters, states and the transitions between them.
// Immutable once read, so every copy of a prefab shares one.
struct AnimatorController {
    // An animator keeps its parameter values in place, so waking one in play allocates nothing.
    static constexpr std::size_t kMaxParameters = 16;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in the order they are tried
    int defaultState = 0;

    int FindParameter(std::string_view name) const;  // -1 when missing
    int FindState(std::string_view name) const;      // -1 when missing
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Reads a controller from its JSON form (see the animator's notes); the error names the part.
std::optional<std::string> CheckAnimatorController(const json& j, const LoadContext& ctx);
AnimatorControllerPtr ReadAnimatorController(const json& j);
json DumpAnimatorController(const AnimatorController& c);

template <>
struct FieldTraits<AnimatorControllerPtr> : NoRefs<AnimatorControllerPtr> {
    static const char* name() { return "AnimatorController"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        if (j.is_null()) return std::nullopt;
        return CheckAnimatorController(j, ctx);
    }
    static void assign(AnimatorControllerPtr& v, const json& j, const LoadContext&) {
        v = j.is_null() ? nullptr : ReadAnimatorController(j);
    }
    static json dump(const AnimatorControllerPtr& v) { return v ? DumpAnimatorController(*v) : json(); }
};

}  // namespace qw
