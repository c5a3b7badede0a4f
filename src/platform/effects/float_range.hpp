#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/system/random.hpp"

namespace qw {

// A value picked afresh for each particle, evenly between two ends (both the same for a constant).
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    bool operator==(const FloatRange&) const = default;
    float Pick(Pcg32& random) const { return min == max ? min : min + (max - min) * random.Unit(); }
};

// A number for a constant or [min, max].
template <>
struct FieldTraits<FloatRange> : NoRefs<FloatRange> {
    static const char* name() { return "FloatRange"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        if (j.is_number() || !CheckNumbers(j, 2, 2)) return std::nullopt;
        return "expected a number or [min, max]";
    }
    static void assign(FloatRange& v, const json& j, const LoadContext&) {
        v = j.is_number() ? FloatRange(j.get<float>()) : FloatRange(j[0].get<float>(), j[1].get<float>());
    }
    static json dump(const FloatRange& v) {
        if (v.min == v.max) return v.min;
        return json::array({v.min, v.max});
    }
};

}  // namespace qw
