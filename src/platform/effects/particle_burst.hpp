#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"

namespace qw {

// A number of particles let out at once, at a time into each cycle of the emitter.
struct ParticleBurst {
    float time = 0;
    int minCount = 0;
    int maxCount = 0;
    bool operator==(const ParticleBurst&) const = default;
};

// {"time": 0, "count": 12} or {"time": 0.5, "count": [8, 12]}.
template <>
struct FieldTraits<ParticleBurst> : NoRefs<ParticleBurst> {
    static const char* name() { return "ParticleBurst"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(ParticleBurst& v, const json& j, const LoadContext&);
    static json dump(const ParticleBurst& v);
};

}  // namespace qw
