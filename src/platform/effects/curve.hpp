#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

namespace qw {

struct Keyframe {
    float time = 0;
    float value = 0;
    bool operator==(const Keyframe&) const = default;
};

// A value over time through keyframes, straight lines between them and held flat past either end.
class Curve {
  public:
    Curve() = default;
    static Curve Constant(float value) { return Curve({{0, value}}); }
    explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    // Time of the last key; 0 for a constant or an empty curve.
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool operator==(const Curve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

// A number for a constant, or [[time, value], ...] with times that never go back.
template <>
struct FieldTraits<Curve> : NoRefs<Curve> {
    static const char* name() { return "Curve"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(Curve& v, const json& j, const LoadContext&);
    static json dump(const Curve& v);
};

}  // namespace qw
