/*
 * Supplies run files for the server's tests: one genuine recording and altered copies of it.
 * HonestRun plays the built game headless and keeps the saved file's bytes beside the reported
 * score. Reencoded decodes such bytes, lets a callback change the RunFile and encodes it again.
 * SteeredOtherwise and WithAnotherGhost are two such callbacks, one rewriting the input and the
 * other the ghost track.
 */
#include "server/real_runs.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>

#include "app/register_types.hpp"
#include "e2e/run_binary.hpp"
#include "replay/ghost_track.hpp"
#include "replay/input_frames.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

// The span borrows the string's buffer, so the string must outlive it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The bot's steering calls, left for right; the rest as they were.
replay::PackedCalls Packed(const std::vector<std::string_view>& calls, bool flipped) {
    replay::PackedCalls packed;
    for (const auto call : calls) {
        std::string text(call);
        for (const auto& [from, to] :
             {std::pair{"MoveTouchLeft", "MoveTouchRight"}, std::pair{"MoveTouchRight", "MoveTouchLeft"}}) {
            // Searches the original call, not text, and stops at the first match; otherwise a Left
            // just turned into Right would be turned back by the second pair.
            const auto at = flipped ? std::string(call).find(from) : std::string::npos;
            if (at != std::string::npos) {
                text = std::string(call).replace(at, std::string_view(from).size(), to);
                break;
            }
        }
        packed.Add(text);
    }
    return packed;
}

}  // namespace

const RecordedRun& HonestRun() {
    // The static's initialiser runs at the first call only, so a failed expectation shows up in
    // whichever test asks first, and later callers get the same run.
    static const RecordedRun run = [] {
        const TempDir dir;
        const auto played =
            RunBinary("--headless --scene sc_inGame --autoplay --frames 900 --seed 11 --data-dir " +
                      dir.path().string() + " --report");
        EXPECT_EQ(played.status, 0) << played.output;
        RecordedRun r;
        // A report without a score reads as 0, which the height check below then fails.
        r.height = LastJsonLine(played.output).value("score", std::int64_t{0});
        // Read before the lambda returns, while the temp folder still exists.
        std::ifstream in(dir.path() / "runs" / "best.qwrun", std::ios::binary);
        r.bytes.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(r.bytes.empty()) << "the game kept no run";
        EXPECT_GT(r.height, 0) << "the bot climbs";
        return r;
    }();
    return run;
}

std::string Reencoded(const std::string& bytes, const std::function<void(replay::RunFile&)>& edit) {
    app::RegisterAllTypes();  // the decoder checks the run's calls against the game's components
    replay::RunFile run = replay::DecodeRunFile(Bytes(bytes));
    edit(run);
    const auto out = replay::EncodeRunFile(run);
    return {out.begin(), out.end()};
}

std::string SteeredOtherwise(const std::string& bytes, std::uint64_t fromFrame) {
    return Reencoded(bytes, [fromFrame](replay::RunFile& run) {
        // Frames go into a separate writer, and run.input is replaced only once the reader has
        // finished with it.
        replay::InputFrameReader reader(run.input, run.frames);
        replay::InputFrameWriter writer;
        replay::ReplayFrame frame;
        for (std::uint64_t i = 0; reader.Next(frame); ++i) {
            // Frames count from 0: with fromFrame 300, frames 0 to 299 keep their steering and
            // frame 300 is the first one swapped.
            const bool flipped = i >= fromFrame;
            writer.Frame(frame.seconds, frame.atInput, Packed(frame.callsAtInput, flipped), frame.afterBots,
                         Packed(frame.callsAfterBots, flipped));
        }
        writer.Finish();
        run.input = writer.bytes();
    });
}

std::string WithAnotherGhost(const std::string& bytes) {
    return Reencoded(bytes, [](replay::RunFile& run) {
        replay::GhostTrack ghost;
        // A straight climb at x = 3, rising 0.05 a frame, so frame 100 is at height 5. The input
        // is left alone, which is why the play replays alike.
        for (std::uint64_t frame = 1; frame <= run.frames; ++frame)
            ghost.AddFrame(frame, {3.0f, static_cast<float>(frame) * 0.05f});
        run.track = ghost.Encode();
    });
}

}  // namespace qw::test
