#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"

namespace qw {

float Slider::Fit(float v) const {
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

void Slider::Register() {
    Registry::Type<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("value", &Slider::value, &Slider::SetValue);
}

}  // namespace qw
