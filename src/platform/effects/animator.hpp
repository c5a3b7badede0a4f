#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/effects/animator_controller.hpp"

namespace qw {

// Plays a state graph on an object: the state's sprite frames go to the target's sprite
// renderer, its curves to the target's local scale and rotation. Code steers it through named
// parameters; transitions are tried once per step, those from any state first, and the first
// whose conditions all hold is taken. A trigger stays set until a transition uses it.
//
// Disabling the object forgets the parameters and the state (unless keepStateOnDisable), so a
// pooled object comes back fresh; so does giving it another controller.
class Animator : public Component {
  public:
    static constexpr bool kSteppedBySystem = true;  // by the effects stepper, once a frame
    AnimatorControllerPtr controller;
    float speed = 1;
    Ref<GameObject> target;  // the object shown; empty: this one
    bool keepStateOnDisable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also tells whether a trigger is set

    // Jumps to a state from its start, skipping the transitions.
    void Play(std::string_view state);
    bool IsInState(std::string_view state) const;
    std::string_view stateName() const;
    float stateTime() const { return stateTime_; }  // seconds into the state, scaled by the speeds
    // Passes through the state: 1.5 is half-way through the second pass.
    float normalizedTime() const;

    // One frame of game time; the effects stepper calls it for every active animator.
    void Step(float dt);

  private:
    std::array<float, AnimatorController::kMaxParameters> values_{};
    std::size_t valueCount_ = 0;
    const AnimatorController* bound_ = nullptr;  // the graph values_ and state_ belong to
    int state_ = -1;
    float stateTime_ = 0;
    int shownFrame_ = -1;
    bool needsReset_ = true;

    void Reset();
    void Sync();
    const AnimatorState* Current() const;  // null without a state of the bound graph
    void Enter(int state);
    int Slot(std::string_view name, AnimatorParameterType type, bool orTrigger) const;
    bool Holds(const AnimatorTransition& t, float before) const;
    bool TryTransitions(float before);
    void FireEvents(float before);
    void Apply();
    GameObject* Shown() const;
};

}  // namespace qw
