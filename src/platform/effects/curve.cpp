/*
 * Samples a keyframed curve and converts it to and from JSON. The bisection in Evaluate needs key
 * times that never go back, which check enforces for loaded data. Since assign indexes the pairs
 * without testing them, it must only see a value that check has accepted.
 */
#include "platform/effects/curve.hpp"

#include <algorithm>

namespace qw {

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave time strictly between the end keys, so both neighbours exist. With
    // keys at 0, 1, 1 and 2, time 1 picks the last two: the later key at 1 wins.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Keys (0, 2) and (4, 10) at time 1 give 2 + 8 * 0.25 = 4.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

std::optional<std::string> FieldTraits<Curve>::check(const json& j, const LoadContext&) {
    if (j.is_number()) return std::nullopt;
    const std::string expected = "expected a number or [[time, value], ...]";
    if (!j.is_array() || j.empty()) return expected;
    float last = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (CheckNumbers(j[i], 2, 2)) return "key " + std::to_string(i) + ": " + expected;
        const float t = j[i][0].get<float>();
        // Equal times pass; they make a jump.
        if (i > 0 && t < last) return "key " + std::to_string(i) + ": time goes back";
        last = t;
    }
    return std::nullopt;
}

void FieldTraits<Curve>::assign(Curve& v, const json& j, const LoadContext&) {
    if (j.is_number()) {
        v = Curve::Constant(j.get<float>());
        return;
    }
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (const auto& k : j) keys.push_back({k[0].get<float>(), k[1].get<float>()});
    v = Curve(std::move(keys));
}

json FieldTraits<Curve>::dump(const Curve& v) {
    if (v.keys().size() == 1 && v.keys()[0].time == 0) return v.keys()[0].value;
    json a = json::array();
    for (const auto& k : v.keys()) a.push_back(json::array({k.time, k.value}));
    return a;
}

}  // namespace qw
