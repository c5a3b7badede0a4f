// The run file: what is written reads back the same, and anything damaged, cut short, padded or
// from elsewhere is refused with a line saying what is wrong.
#include "replay/run_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/registry.hpp"
#include "replay/ghost_track.hpp"
#include "replay/input_frames.hpp"
#include "replay/run_file_error.hpp"
#include "support/param_name.hpp"

namespace qw::replay {
namespace {

// A few frames of each kind of input, with calls repeated and new, so every part of the layout is
// in the bytes.
std::vector<InputState> SampleFrames() {
    // Frames 0, 1, 10 and 11 stay at their defaults, so the sample also goes from busy frames back
    // to idle ones and ends on them.
    std::vector<InputState> frames(12);
    frames[2].PressKey(KeyCode::LeftArrow);
    frames[3] = frames[2];
    // Frame 3 keeps the held key of frame 2 but drops its press, so the two differ in keysDown
    // alone; a reader that mixed up the two sets would fail here.
    frames[3].keysDown = {};
    frames[4].mouseHeld = frames[4].mouseDown = true;
    frames[4].mousePosition = {120.5f, 300.25f, 0};
    frames[5].SetTouch(0, {10, 20}, TouchPhase::Began);
    frames[5].SetTouch(-3, {30, 40}, TouchPhase::Moved);
    frames[6] = frames[5];
    frames[7].steering.tilt = {0.25f, -0.9f, 0.1f};
    // Negative zero compares equal to zero, which is why the reading test looks at the sign bit
    // too. The other frames of this sample leave the optional empty, so absent and zero have to
    // stay apart in the bytes.
    frames[8].steering.scripted = -0.0f;
    frames[9].steering.keys = 1;
    frames[9].steering.stick = -0.5f;
    return frames;
}

// Eight different bytes, none of them zero. StaticsAt searches the encoded file for them in
// little-endian order, through a string_view that would end at a zero byte, so a new value here
// needs the same change there.
constexpr std::uint64_t kLayout = 0x1122334455667788;

struct Recorded {
    RunFile run;
    std::vector<InputState> atInput, afterBots;
    std::vector<std::vector<std::string>> calls;
};

// Feeds the writer and the ghost track in one loop, closes the input with Finish, then copies both
// into a run whose start state the decoder accepts. The damage cases spoil a run made here.
Recorded Record() {
    Recorded r;
    InputFrameWriter writer;
    GhostTrack track;
    r.atInput = SampleFrames();
    for (std::size_t i = 0; i < r.atInput.size(); ++i) {
        InputState bots = r.atInput[i];
        // Frames 1, 4, 7 and 10 get steering that the input did not have, so the states at input
        // and after the bots differ there and match in the other eight.
        if (i % 3 == 1) bots.steering.scripted = 1.0f;
        r.afterBots.push_back(bots);
        PackedCalls none, calls;
        std::vector<std::string> texts;
        if (i == 4 || i == 5 || i == 6) texts.push_back(R"({"sync":true})");
        if (i == 5)
            texts.push_back(
                R"({"call":{"target":"@bunny","component":"scr_player","method":"MoveTouchLeft"}})");
        for (const auto& t : texts) calls.Add(t);
        r.calls.push_back(texts);
        writer.Frame(i == 7 ? 0.05 : 1.0 / 30.0, r.atInput[i], none, bots, calls);
        // The track numbers frames from 1 while i starts at 0. Frame 5 is therefore i = 4, at x =
        // 4 * 0.5 = 2, and frame 6 is i = 5, at y = 3 - 5 = -2; the reading test expects those
        // positions.
        track.AddFrame(i + 1, {static_cast<float>(i) * 0.5f, 3.0f - static_cast<float>(i)});
    }
    writer.Finish();
    RunFile& run = r.run;
    run.start.build = {"0.1.0", 0x1234, 0x5678};
    run.start.scene = "sc_inGame";
    // The second number is the increment, which must be odd: the decoder refuses an even one, as a
    // damage case below shows.
    run.start.random = {42, 55};
    run.start.control = 2;
    run.start.width = 540;
    run.start.height = 960;
    run.start.calendarSeconds = 1777629600;
    // In key order, as the decoder demands. Both keys begin with "pp", so the second is stored as
    // a shared length and its other eight characters, PlayDate, which one damage case looks for.
    run.start.prefs = {{"ppCarrots", std::int32_t{57}}, {"ppPlayDate", std::string("05/01/2026 10:00:05")}};
    // A value of every kind the file keeps.
    run.start.staticsLayout = kLayout;
    // Nine values, so their count takes a single byte in the file. 1.2999999523162842 is the float
    // 1.3 widened to double, while 0.1 has no exact float form and would come back changed if it
    // were stored as one.
    run.start.statics = nlohmann::json::array(
        {57, -3, true, false, nullptr, "touch", 1.2999999523162842, 0.1, nlohmann::json::array({1, 2})});
    run.start.frames = 300;
    run.start.fixedSteps = 500;
    run.start.gameTime = 10;
    run.start.accumulator = 0.0133;
    run.heightReached = 812;
    run.frames = writer.frames();
    run.input = writer.bytes();
    run.track = track.Encode();
    return r;
}

// DecodeRunFile refuses a call to a component the registry does not know, so registration has to
// come before decoding. The setup runs once per suite and RefusedRun inherits it, so
// RegisterQueued is called twice when both suites run in one process.
class RunFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Registry::RegisterQueued(); }  // the calls name the game's components
};

TEST_F(RunFileTest, WhatIsWrittenReadsBackFrameByFrame) {
    const Recorded r = Record();
    const std::vector<std::uint8_t> bytes = EncodeRunFile(r.run);
    const RunFile back = DecodeRunFile(bytes);
    EXPECT_EQ(back.start.scene, "sc_inGame");
    EXPECT_EQ(back.start.random, r.run.start.random);
    EXPECT_EQ(back.start.prefs, r.run.start.prefs);
    EXPECT_EQ(back.start.statics, r.run.start.statics);
    EXPECT_EQ(back.start.staticsLayout, kLayout);
    EXPECT_EQ(back.start.accumulator, r.run.start.accumulator);
    EXPECT_EQ(back.start.frames, 300);
    EXPECT_EQ(back.heightReached, 812);
    // Encoding the decoded run again must give the same bytes, which also covers fields not
    // compared by name above. A field that the encoder left out would slip through here, hence the
    // direct comparisons as well.
    EXPECT_EQ(EncodeRunFile(back), bytes);

    InputFrameReader reader(back.input, back.frames);
    ReplayFrame f;
    for (std::size_t i = 0; i < r.atInput.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.Next(f));
        const InputState& want = r.atInput[i];
        EXPECT_EQ(f.atInput.keys, want.keys);
        EXPECT_EQ(f.atInput.keysDown, want.keysDown);
        EXPECT_EQ(f.atInput.mouseHeld, want.mouseHeld);
        EXPECT_EQ(f.atInput.mousePosition.x, want.mousePosition.x);
        // Has to stop the test on a mismatch, since the loop after it indexes touches by the
        // expected count. The same goes for the size of callsAfterBots below.
        ASSERT_EQ(f.atInput.touchCount, want.touchCount);
        for (int t = 0; t < want.touchCount; ++t) EXPECT_EQ(f.atInput.touches[t], want.touches[t]);
        EXPECT_EQ(f.atInput.steering.tilt.y, want.steering.tilt.y);
        EXPECT_EQ(f.atInput.steering.keys, want.steering.keys);
        EXPECT_EQ(f.atInput.steering.stick, want.steering.stick);
        ASSERT_EQ(f.atInput.steering.scripted.has_value(), want.steering.scripted.has_value());
        if (want.steering.scripted) {
            EXPECT_EQ(std::signbit(*f.atInput.steering.scripted), std::signbit(*want.steering.scripted))
                << "-0 stays -0";
        }
        EXPECT_EQ(f.afterBots.steering.scripted, r.afterBots[i].steering.scripted);
        EXPECT_EQ(f.seconds, i == 7 ? 0.05 : 1.0 / 30.0) << "a windowed frame keeps its length";
        ASSERT_EQ(f.callsAfterBots.size(), r.calls[i].size());
        for (std::size_t c = 0; c < r.calls[i].size(); ++c) EXPECT_EQ(f.callsAfterBots[c], r.calls[i][c]);
    }
    EXPECT_FALSE(reader.Next(f));
    const GhostTrack track = GhostTrack::Decode(back.track, back.frames);
    ASSERT_TRUE(track.At(5));
    EXPECT_NEAR(track.At(5)->x, 2.0f, GhostTrack::kUnitsPerStep);
    EXPECT_NEAR(track.At(6)->y, -2.0f, GhostTrack::kUnitsPerStep) << "between two kept points";
    EXPECT_FALSE(track.At(40)) << "none past the run's end";
}

TEST_F(RunFileTest, ThePlayIsTheFileWithoutItsGhostTrack) {
    const RunFile run = Record().run;
    const std::vector<std::uint8_t> file = EncodeRunFile(run), play = EncodePlay(run);
    ASSERT_LT(play.size(), file.size());
    EXPECT_TRUE(std::equal(play.begin(), play.end(), file.begin())) << "the file begins with its play";

    RunFile ghostless = run;
    ghostless.track.clear();
    EXPECT_EQ(EncodePlay(DecodeRunFile(EncodeRunFile(ghostless))), play);
    // Anything that plays differs: the start, the input, the height claimed.
    for (const auto& edit : std::vector<std::function<void(RunFile&)>>{
             [](RunFile& r) { r.start.random.state ^= 1; },
             [](RunFile& r) { r.start.prefs[0].value = std::int32_t{58}; },
             [](RunFile& r) { r.input.back() ^= 1; }, [](RunFile& r) { r.heightReached += 1; }}) {
        RunFile other = run;
        edit(other);
        EXPECT_NE(EncodePlay(other), play);
    }
}

TEST_F(RunFileTest, ARepeatedFrameCostsNothingAndARepeatedCallAByte) {
    InputFrameWriter writer;
    PackedCalls none, sync;
    sync.Add(R"({"sync":true})");
    InputState s;
    // 1800 frames at a thirtieth of a second make 60 seconds, and five of each ten carry the sync
    // call, 900 in all. The limit below is less than one byte per frame, so a writer that spent a
    // byte on each unchanged frame would already fail.
    for (int i = 0; i < 1800; ++i) writer.Frame(1.0 / 30.0, s, none, s, i % 10 < 5 ? sync : none);
    writer.Finish();
    EXPECT_LT(writer.bytes().size(), 1800u) << "a minute of a bot's looks stays small";
}

// Each case damages a good file one way; every one is refused, and the line says where.
struct Damage {
    const char* name;
    // Gets both forms of the same run. A case either spoils the encoded bytes in place, or edits
    // the run and writes its new encoding over the bytes, which are what the decoder is given.
    std::function<void(RunFile&, std::vector<std::uint8_t>&)> apply;
    const char* says;
};

// Where a mark of the sample's bytes is.
std::size_t At(const std::vector<std::uint8_t>& bytes, std::string_view mark) {
    // The first match wins. The cast matters where char is signed: '\x88' would be negative there
    // and would not equal the byte 0x88.
    const auto it = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end(),
                                [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    EXPECT_NE(it, bytes.end()) << "no " << mark;
    return static_cast<std::size_t>(it - bytes.begin());
}
// The statics' count, after their layout.
std::size_t StaticsAt(const std::vector<std::uint8_t>& bytes) {
    return At(bytes, "\x88\x77\x66\x55\x44\x33\x22\x11") + 8;
}

// Puts a wrong value through the real encoder, so the layout around it still fits and the decoder
// has to catch the value itself. The encoder is expected to write it without complaint, since
// apply runs outside the try block.
std::vector<std::uint8_t> Reencode(RunFile& run, const std::function<void(RunFile&)>& edit) {
    edit(run);
    return EncodeRunFile(run);
}

const Damage kDamages[] = {
    {"not a run", [](RunFile&, auto& b) { b[0] = 'X'; }, "QWRUN"},
    {"unknown version", [](RunFile&, auto& b) { b[5] = 3; }, "format version 3"},
    {"empty scene", [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.scene.clear(); }); },
     "scene"},
    {"even random increment",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.random.increment = 4; }); },
     "random"},
    {"control out of range",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.control = 3; }); }, "control"},
    {"frame too small", [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.width = 8; }); },
     "frame size"},
    {"calendar out of range",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.calendarSeconds = INT64_MAX; }); },
     "calendar"},
    {"prefs out of order",
     [](RunFile& r, auto& b) {
         b = Reencode(r, [](RunFile& x) { std::swap(x.start.prefs[0], x.start.prefs[1]); });
     },
     "out of order"},
    {"a static of an unknown kind", [](RunFile&, auto& b) { b[StaticsAt(b) + 1] = 9; },
     "statics: value kind 9"},
    {"more statics than bytes",
     [](RunFile&, auto& b) {
         const std::size_t at = StaticsAt(b);
         b[at] = 0xff;  // 2047, as a two-byte count
         // 0xff gives 127 from its low seven bits and says another byte follows; 0x0f adds 15 *
         // 128 = 1920, 2047 together. It is inserted, so the nine values behind it stay whole and
         // the count alone is wrong.
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(at) + 1, 0x0f);
     },
     "statics: the file is cut short"},
    {"a prefs key sharing more than the key before",
     [](RunFile&, auto& b) { b[At(b, "\x08PlayDate") - 1] = 40; }, "prefs key"},
    {"time not finite",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.gameTime = std::nan(""); }); },
     "start time"},
    {"time scale negative",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.start.timeScale = -1; }); }, "time scale"},
    {"no frames", [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.frames = 0; }); }, "frames"},
    {"more frames than the input holds",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.frames += 1; }); }, "header says"},
    {"fewer frames than the input holds",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.frames -= 1; }); }, "header says"},
    {"input longer than its end",
     [](RunFile& r, auto& b) { b = Reencode(r, [](RunFile& x) { x.input.push_back(0); }); }, "after its end"},
    {"bytes after the run", [](RunFile&, auto& b) { b.push_back(0); }, "after the end"},
    {"a call that is not a step",
     [](RunFile& r, auto& b) {
         // A one-frame input replaces the sample's, so frames becomes 1 and the twelve-frame track
         // goes; otherwise the decoder could refuse the run for one of those and not for the call.
         b = Reencode(r, [](RunFile& x) {
             InputFrameWriter w;
             PackedCalls none, bad;
             bad.Add("{\"call\":");
             w.Frame(1.0 / 30.0, {}, bad, {}, none);
             w.Finish();
             x.input = w.bytes();
             x.frames = 1;
             x.track.clear();
         });
     },
     "call"},
    {"a call to nothing this game has",
     [](RunFile& r, auto& b) {
         b = Reencode(r, [](RunFile& x) {
             InputFrameWriter w;
             PackedCalls none, bad;
             bad.Add(R"({"call":{"target":"@a","component":"scr_nothing","method":"Go"}})");
             // The bad call goes into the list after the bots here, and into the list before them
             // in the case above, so both lists are checked.
             w.Frame(1.0 / 30.0, {}, none, {}, bad);
             w.Finish();
             x.input = w.bytes();
             x.frames = 1;
             x.track.clear();
         });
     },
     "scr_nothing"},
    {"track longer than the run",
     [](RunFile& r, auto& b) {
         b = Reencode(r, [](RunFile& x) {
             GhostTrack t;
             for (std::uint64_t f = 1; f < 100; ++f) t.AddFrame(f, {0, 0});
             x.track = t.Encode();
         });
     },
     "track"},
};

class RefusedRun : public RunFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RefusedRun, IsRefusedWithOneLineSayingWhy) {
    RunFile run = Record().run;
    std::vector<std::uint8_t> bytes = EncodeRunFile(run);
    GetParam().apply(run, bytes);
    try {
        (void)DecodeRunFile(bytes);
        FAIL() << "accepted";
    } catch (const RunFileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, RefusedRun, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return test::ParamName(info.param.name); });

TEST_F(RunFileTest, EveryCutIsRefused) {
    const std::vector<std::uint8_t> bytes = EncodeRunFile(Record().run);
    // n runs from nothing at all to one byte short of the whole. The play without its ghost track
    // is one of these prefixes, so it is not taken for a run file either.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW((void)DecodeRunFile(std::span(bytes.data(), n)), RunFileError);
    }
}

TEST_F(RunFileTest, RandomBytesAreRefused) {
    Pcg32 random(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<std::uint8_t> bytes(random.Below(400));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random.Next());
        // With mark and version in place, these arrays get as far as the parts behind them. The
        // size check keeps copy_n from writing past the end of a short one.
        if (i % 2 == 0 && bytes.size() > 6) std::copy_n("QWRUN\x02", 6, bytes.begin());  // past the mark
        EXPECT_THROW((void)DecodeRunFile(bytes), RunFileError);
    }
}

TEST_F(RunFileTest, AnotherBuildIsRefused) {
    const BuildFingerprint here{"0.1.0", 1, 2};
    EXPECT_NO_THROW(CheckSameBuild(here, here));
    struct Case {
        BuildFingerprint file;
        const char* says;
    };
    // Each file differs from this build in one part of the fingerprint, and the message has to
    // name that part.
    for (const Case& c : {Case{{"0.0.9", 1, 2}, "version 0.0.9"}, Case{{"0.1.0", 9, 2}, "assets"},
                          Case{{"0.1.0", 1, 9}, "code"}}) {
        try {
            CheckSameBuild(c.file, here);
            ADD_FAILURE() << "accepted";
        } catch (const RunFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw::replay
