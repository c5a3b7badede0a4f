/*
 * Converts particle bursts to and from JSON. The shape, the allowed keys and the order of the two
 * counts are tested in check alone; assign reads count directly and depends on that having passed.
 */
#include "platform/effects/particle_burst.hpp"

namespace qw {

namespace {
// The upper bound also keeps the later reads as int from overflowing.
bool IsCount(const json& j) {
    return j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= 100000;
}
}  // namespace

std::optional<std::string> FieldTraits<ParticleBurst>::check(const json& j, const LoadContext&) {
    if (!j.is_object()) return "expected {\"time\": seconds, \"count\": n or [min, max]}";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "time" && it.key() != "count") return "unknown field \"" + it.key() + "\"";
    if (j.contains("time") && (!j["time"].is_number() || j["time"].get<float>() < 0))
        return "time: expected seconds, 0 or more";
    if (!j.contains("count")) return "count: missing";
    const json& c = j["count"];
    // [8, 12] passes and [12, 8] fails, since emission draws from maxCount - minCount + 1 values.
    const bool ok = IsCount(c) || (c.is_array() && c.size() == 2 && IsCount(c[0]) && IsCount(c[1]) &&
                                   c[0].get<int>() <= c[1].get<int>());
    if (!ok) return "count: expected a whole number from 0, or [min, max]";
    return std::nullopt;
}

void FieldTraits<ParticleBurst>::assign(ParticleBurst& v, const json& j, const LoadContext&) {
    // A burst without a time fires at the start of the cycle.
    v.time = j.value("time", 0.0f);
    const json& c = j["count"];
    if (c.is_array()) {
        v.minCount = c[0].get<int>();
        v.maxCount = c[1].get<int>();
    } else {
        v.minCount = v.maxCount = c.get<int>();
    }
}

json FieldTraits<ParticleBurst>::dump(const ParticleBurst& v) {
    // Equal ends collapse, so [8, 8] is written back as 8.
    json count = v.minCount == v.maxCount ? json(v.minCount) : json::array({v.minCount, v.maxCount});
    return {{"time", v.time}, {"count", count}};
}

}  // namespace qw
