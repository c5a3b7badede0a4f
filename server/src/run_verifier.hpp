#pragma once
// How a submitted run is checked before its score counts (replay_verifier.hpp replays it; the
// tests put stand-ins here).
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
    int status = 422;         // the HTTP status of a refusal: 422 the run's fault, 5xx the server's
    // When accepted: a digest of what the run plays from, the same for every file that plays alike
    // (another ghost track, say). Empty from a verifier that reads no run format: the file is the play.
    std::string playDigest;
};

class RunVerifier {
  public:
    virtual ~RunVerifier() = default;
    // Called from the server's worker threads at once: implementations are thread-safe.
    virtual Verdict Verify(std::string_view runFile) = 0;
};

}  // namespace qw::server
