/*
 * Steps a 64-bit state and turns it into integers and floats. Next is the only source of bits:
 * Below and the float conversions draw through it. The Random functions share g_random, so each
 * draw moves the sequence for whoever draws next, and a seeded run repeats only if the draws come
 * in the same order.
 */
#include "platform/system/random.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace qw {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

Pcg32 g_random;

}  // namespace

void Pcg32::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    // The result is taken from the state before the step; its top five bits choose a rotation of 0
    // to 31.
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: exact, integer-only, so identical everywhere.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound. For bound 6 it is 4, so a low half of 0 to 3 is drawn again,
        // leaving each result equally many inputs.
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

float Pcg32::ToUnit(std::uint32_t bits) {
    // 24 bits fit a float exactly; one correctly rounded IEEE division maps the top to exactly 1.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

Pcg32::State Random::SaveState() {
    return g_random.Save();
}

void Random::RestoreState(Pcg32::State state) {
    g_random.Restore(state);
}

void Random::InitState(std::uint64_t seed) {
    g_random.Seed(seed);
}

std::uint64_t Random::InitFromEntropy() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    g_random.Seed(seed);
    return seed;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps a range from INT_MIN to INT_MAX from overflowing; its span
    // still fits 32 bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + g_random.Below(span));
}

float Random::Range(float min, float max) {
    float t = g_random.Unit();
    // Returned directly because min + (max - min) can round to something other than max.
    if (t == 1.0f) return max;
    // fma rounds once, so no compiler's choice to fuse or not can change the result.
    float result = std::fma(max - min, t, min);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return g_random.Unit();
}

}  // namespace qw
