/*
 * Keeps a value within a range and shows it by moving the fill rectangle's right anchor. SetValue
 * stores raw values until Awake fits them; later calls fit first, then update the fill before
 * running the bound calls.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"

namespace qw {

float Slider::Fit(float v) const {
    // std::clamp needs its bounds in order, so a range given backwards is sorted here.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    // While the scene is built the range may not be read yet; Awake fits the value.
    if (!awake_) {
        value_ = v;
        return;
    }
    v = Fit(v);
    if (v == value_) return;
    value_ = v;
    UpdateFill();
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A backwards range still works: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Awake() {
    awake_ = true;
    value_ = Fit(value_);
    UpdateFill();
}

void Slider::UpdateFill() const {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {normalizedValue(), fill->anchorMax.y};
}

}  // namespace qw

QW_COMPONENT(qw::Slider) {
    type.QW_FIELD(minValue)
        .QW_FIELD(maxValue)
        .QW_FIELD(wholeNumbers)
        .QW_FIELD(fillRect)
        .QW_FIELD(onValueChanged)
        .Property("value", &Self::value, &Self::SetValue);
}
