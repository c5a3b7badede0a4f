#pragma once
// Runs recorded by the built game for the server's tests, and forgeries made from them.
#include <cstdint>
#include <functional>
#include <string>

#include "replay/run_file.hpp"

namespace qw::test {

struct RecordedRun {
    std::string bytes;        // the run file as the game kept it
    std::int64_t height = 0;  // the height its report gave
};

// A short autoplay run of the built game, recorded once per test program.
const RecordedRun& HonestRun();

// The run decoded, edited and written again, as a forger with the format in hand would.
std::string Reencoded(const std::string& bytes, const std::function<void(replay::RunFile&)>& edit);
// The bot's steering turned the other way from the given frame on: the same file, other play.
std::string SteeredOtherwise(const std::string& bytes, std::uint64_t fromFrame);
// The same play with its ghost's track drawn along another path: another file, which replays alike.
std::string WithAnotherGhost(const std::string& bytes);

}  // namespace qw::test
