#pragma once
// The game's one random source: PCG32 (XSH RR, 64-bit state) with its own conversions to ranges and floats,
// so that one seed gives the same sequence on every machine and compiler. Main thread only.
#include <cstdint>

namespace qw {

// The generator itself, for code that wants a stream of its own (tests, tools).
class Pcg32 {
  public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t kDefaultStream = 721347520444481703ULL;  // increment 1442695040888963407

    explicit Pcg32(std::uint64_t seed = kDefaultSeed, std::uint64_t stream = kDefaultStream) {
        Seed(seed, stream);
    }
    // As the reference pcg32_srandom(seed, stream).
    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
    std::uint32_t Next();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);
    // Uniform in [0, 1], both ends included, in steps of 1/(2^24 - 1).
    float Unit() { return ToUnit(Next()); }
    // The top 24 bits of bits over 2^24 - 1: 0 for the lowest values, exactly 1 for the highest.
    static float ToUnit(std::uint32_t bits);

    struct State {
        std::uint64_t state = 0, increment = 1;
        bool operator==(const State&) const = default;
    };
    State Save() const { return {state_, increment_}; }
    void Restore(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;  // the increment of a PCG stream is odd
    }

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

class Random {
  public:
    // Restarts the sequence; the same seed gives the same sequence. Before any call the seed is
    // Pcg32::kDefaultSeed.
    static void InitState(std::uint64_t seed);
    // Seeds from the operating system's entropy and returns the seed, so that a run can be repeated.
    static std::uint64_t InitFromEntropy();

    // Integer in [min, max), or min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included (also when max < min: between the two).
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float value();
    // Where the sequence stands, to take it up again later at the same place (a recorded run's start).
    static Pcg32::State SaveState();
    static void RestoreState(Pcg32::State state);
};

}  // namespace qw
