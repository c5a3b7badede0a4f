#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// A platform with one or two side copies, made once per platform object. Copies never build
// successors and never make copies of their own.
class scr_platformMulti : public qw::Component {
  public:
    bool copy = false;
    qw::Ref<qw::GameObject> copy1;  // 2 units to the left
    qw::Ref<qw::GameObject> copy2;  // 2 units to the right, if any

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Makes the copies now unless this is a copy or they exist already. The level creator calls
    // it, by name, for its pool while the scene loads, so a run never pays for them.
    void MakeCopies();

    static constexpr float kCopyOffset = 2;

  private:
    bool copiesMade_ = false;
    bool placePending_ = false;  // switched on again: bring the copies along once it stands still

    void PlaceCopies();
    void BringBackCopies();
};
