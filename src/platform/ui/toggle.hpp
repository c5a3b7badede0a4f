#pragma once
#include "platform/core/ref.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace qw {

// An on/off switch. Its graphic (a check mark, a lit picture) shows only while it is on. Every
// change of state, by a click or by code, runs the bound calls with the new state; values read
// from a file while the scene is built do not.
class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void PointerClick() override;
    void ShowState() const override;

    void Awake() override;
    void OnEnable() override { ShowGraphic(); }

  private:
    bool isOn_ = false;
    bool awake_ = false;
    void ShowGraphic() const;
};

}  // namespace qw
