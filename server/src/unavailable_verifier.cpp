/*
 * Provides a verifier that replays nothing: whatever the run holds, it is ignored and the answer
 * is the same verifier_unavailable verdict.
 */
#include "run_verifier.hpp"

namespace qw::server {
namespace {

class UnavailableVerifier final : public RunVerifier {
  public:
    Verdict Verify(std::string_view) override {
        return {false, 0, "verifier_unavailable",
                "this server cannot replay runs yet, so it takes no scores"};
    }
};

}  // namespace

std::unique_ptr<RunVerifier> MakeUnavailableVerifier() {
    return std::make_unique<UnavailableVerifier>();
}

}  // namespace qw::server
