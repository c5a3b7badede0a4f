#pragma once
// Runs a settled engine frame by frame for the benchmark and reports microseconds and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/allocation_count.hpp"
#include "platform/engine/engine.hpp"

namespace qw::bench {

inline void MeasureFrames(benchmark::State& state, Engine& engine) {
    std::uint64_t frames = 0;
    const auto allocsBefore = app::HeapAllocations();
    for (auto _ : state) {
        engine.Frame(1.0 / 30.0);
        ++frames;
    }
    const auto allocs = app::HeapAllocations() - allocsBefore;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qw::bench
