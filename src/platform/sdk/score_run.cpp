/*
 * Holds the run in one unowned pointer: bind null before destroying a bound run, and Get falls
 * back to an empty one.
 */
#include "platform/sdk/score_run.hpp"

namespace qw {

namespace {

class NoRun final : public ScoreRun {
  public:
    std::vector<std::uint8_t> RunFileBytes() const override { return {}; }
};

const ScoreRun* gBound = nullptr;

}  // namespace

void CurrentRun::Bind(const ScoreRun* run) {
    gBound = run;
}

const ScoreRun& CurrentRun::Get() {
    static const NoRun none;
    return gBound ? *gBound : none;
}

}  // namespace qw
