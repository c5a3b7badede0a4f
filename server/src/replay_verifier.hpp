#pragma once
// The real check of a submitted run: quarnwick-verify replays it headless with the game's own
// simulation, one process per run, on a bounded pool, and the replay's height is the score.
#include <memory>
#include <string>
#include <vector>

#include "run_verifier.hpp"
#include "server_config.hpp"

namespace qw::server {

// What the verifier plays with, as it says itself at start.
struct VerifierBuild {
    std::string version;
    std::string assetsHash;
    std::string codeHash;
};

class ReplayVerifier;

// Finds the verifier (the configured path, or else the first runnable of places) and asks it
// what it plays with; throws std::runtime_error with one line naming what is missing when it
// cannot run at all.
std::unique_ptr<ReplayVerifier> MakeReplayVerifier(const VerifierConfig& config,
                                                   const std::vector<std::string>& places);

class ReplayVerifier final : public RunVerifier {
  public:
    ReplayVerifier(VerifierConfig config, VerifierBuild build);
    ~ReplayVerifier() override;
    Verdict Verify(std::string_view runFile) override;
    const VerifierBuild& build() const { return build_; }
    const std::string& binary() const { return config_.binary; }
    int workers() const;
    int queue() const;

  private:
    struct Pool;
    VerifierConfig config_;
    VerifierBuild build_;
    std::unique_ptr<Pool> pool_;
};

// Whether this build can hold a replay to an address-space limit (not under AddressSanitizer,
// whose shadow memory alone is larger than any limit).
bool CanLimitMemory();
// The cores this process may use: the verifier's default count of workers.
int UsableCores();

}  // namespace qw::server
