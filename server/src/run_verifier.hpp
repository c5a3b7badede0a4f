#pragma once
// How a submitted run is checked before its score counts. The real check replays the run
// headless; until that exists the only verifier a real configuration gets refuses every run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qw::server {

struct Verdict {
    bool accepted = false;
    std::int64_t height = 0;  // what the replay reached, valid when accepted
    std::string code;         // an error code of the API when refused
    std::string reason;       // one line for a person
};

class RunVerifier {
  public:
    virtual ~RunVerifier() = default;
    // Called from the server's worker threads at once: implementations are thread-safe.
    virtual Verdict Verify(std::string_view runFile) = 0;
};

// Refuses every run with "verifier_unavailable": no score is taken on trust.
std::unique_ptr<RunVerifier> MakeUnavailableVerifier();

}  // namespace qw::server
