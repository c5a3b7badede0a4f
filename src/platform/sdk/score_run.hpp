#pragma once
// The run that made a score, handed to the provider with the score so that a server can replay it.
// Its bytes are made only when a provider asks for them: one that keeps no runs costs nothing.
#include <cstdint>
#include <vector>

namespace qw {

class ScoreRun {
  public:
    virtual ~ScoreRun() = default;
    // The run file of the run under way, up to this moment; empty when there is none (a replay).
    virtual std::vector<std::uint8_t> RunFileBytes() const = 0;
};

// The run under way, as the layer that records runs binds it (not owned). Main thread only.
class CurrentRun {
  public:
    static void Bind(const ScoreRun* run);
    // The bound run, or one without bytes.
    static const ScoreRun& Get();
};

}  // namespace qw
