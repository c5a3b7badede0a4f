#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"

namespace qw {

// A gauge over a range. The fill rectangle (a child such as "Fill Area/Fill") spans its parent
// from the left edge to the value's fraction of the range; its picture's colour is the game's.
// The slider draws nothing itself and does not take the pointer.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); a change runs the bound calls.
    void SetValue(float v);
    float normalizedValue() const;

    void Awake() override;

  private:
    float value_ = 0;
    bool awake_ = false;
    float Fit(float v) const;
    void UpdateFill() const;
};

}  // namespace qw
