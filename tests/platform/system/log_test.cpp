/*
 * Tests the Debug log: a ring of recent lines, counters that outlive the ring's content, and a
 * copy to stderr that can be switched off or batched. Lines go in through Log and LogError and are
 * read back through Lines and the counters, or from captured stderr. All of this is static state
 * shared by the process, so the fixture clears it around each test and keeps the echo off unless a
 * test asks for it.
 */
#include "platform/system/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qw {
namespace {

class DebugLog : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override {
        Debug::Clear();
        // Left on for whatever runs next in this process, whichever way the test set it.
        Debug::SetEcho(true);
    }
};

TEST_F(DebugLog, KeepsLinesWithTheirLevelOldestFirst) {
    Debug::Log("one");
    Debug::LogError("two");
    Debug::Log("three");
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"[info] one", "[error] two", "[info] three"}));
    // A limit picks the newest lines but still lists them oldest first.
    EXPECT_EQ(Debug::Lines(2), (std::vector<std::string>{"[error] two", "[info] three"}));
    EXPECT_EQ(Debug::Lines(0), std::vector<std::string>{});
    EXPECT_EQ(Debug::LineCount(), 3u);
    EXPECT_EQ(Debug::ErrorCount(), 1u);
}

TEST_F(DebugLog, ClearEmptiesTheRingAndTheCounters) {
    Debug::LogError("gone");
    Debug::Clear();
    EXPECT_TRUE(Debug::Lines().empty());
    EXPECT_EQ(Debug::LineCount(), 0u);
    EXPECT_EQ(Debug::ErrorCount(), 0u);
    Debug::Log("after");
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"[info] after"});
}

TEST_F(DebugLog, RingKeepsTheLastLinesWhenItWrapsAround) {
    const std::size_t total = Debug::kRingLines + 44;
    for (std::size_t i = 0; i < total; ++i) {
        if (i % 10 == 0)
            Debug::LogError("line " + std::to_string(i));
        else
            Debug::Log("line " + std::to_string(i));
    }
    // Asking for more than the ring holds gives what it holds, not padding.
    std::vector<std::string> lines = Debug::Lines(1000);
    ASSERT_EQ(lines.size(), Debug::kRingLines);
    EXPECT_EQ(lines.front(), "[info] line 44");
    EXPECT_EQ(lines.back(), "[info] line " + std::to_string(total - 1));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t n = 44 + i;
        EXPECT_EQ(lines[i], std::string(n % 10 == 0 ? "[error] " : "[info] ") + "line " + std::to_string(n));
    }
    EXPECT_EQ(Debug::Lines(3),
              (std::vector<std::string>{"[info] line 297", "[info] line 298", "[info] line 299"}));
    // The counters include lines the ring has dropped: all 300 lines are counted though only 256
    // are kept.
    EXPECT_EQ(Debug::LineCount(), total);
    EXPECT_EQ(Debug::ErrorCount(), 30u);  // 0, 10, ..., 290
}

TEST_F(DebugLog, LongLinesAreCutToTheSlotWithAMark) {
    // The level prefix counts towards the slot: 7 bytes of "[info] " plus this text make exactly
    // kMaxLineBytes, the longest line kept uncut.
    const std::string exact(Debug::kMaxLineBytes - 7, 'x');  // fills the slot after "[info] "
    Debug::Log(exact);
    Debug::Log(exact + "y");
    Debug::LogError(std::string(5000, 'z'));
    std::vector<std::string> lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[info] " + exact);
    EXPECT_EQ(lines[1].size(), Debug::kMaxLineBytes);
    // One byte too many costs four: the "y" and the last three of the text give way to the mark,
    // which keeps the line at full slot size.
    EXPECT_EQ(lines[1], "[info] " + exact.substr(0, exact.size() - 3) + "...");
    EXPECT_EQ(lines[2].size(), Debug::kMaxLineBytes);
    EXPECT_EQ(lines[2].substr(0, 9), "[error] z");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), "...");
}

TEST_F(DebugLog, CuttingNeverSplitsAUtf8Character) {
    std::string text;
    while (text.size() < 600) text += "\xC3\xA9\xE2\x82\xAC";  // "é€", 2 and 3 bytes
    Debug::Log(text);
    std::string line = Debug::Lines(1).at(0);
    // Not an equality, because dropping a partly fitting character can leave the line one or two
    // bytes short of the slot.
    ASSERT_LE(line.size(), Debug::kMaxLineBytes);
    ASSERT_EQ(line.substr(line.size() - 3), "...");
    // Strips the 7 byte prefix and the 3 byte mark, 10 in all, leaving just the kept text.
    std::string body = line.substr(7, line.size() - 10);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(text.compare(0, body.size(), body), 0);
    // The kept text ends on a whole character: the next byte of the original starts one.
    EXPECT_NE(static_cast<unsigned char>(text[body.size()]) & 0xC0, 0x80);
}

TEST_F(DebugLog, EchoCanBeTurnedOffAndOn) {
    Debug::SetEcho(true);
    EXPECT_TRUE(Debug::Echo());
    ::testing::internal::CaptureStderr();
    Debug::Log("to stderr");
    Debug::LogError("bad thing");
    Debug::SetEcho(false);
    Debug::Log("quiet");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[info] to stderr\n[error] bad thing\n");
    EXPECT_FALSE(Debug::Echo());
    // Turning the echo off affects stderr only; "quiet" is still in the ring.
    EXPECT_EQ(Debug::Lines().size(), 3u);
}

TEST_F(DebugLog, StderrGetsALongLineWhole) {
    Debug::SetEcho(true);
    // Longer than a ring slot, so a copy taken from the cut line would fail here.
    const std::string text(1000, 'q');
    ::testing::internal::CaptureStderr();
    Debug::Log(text);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[info] " + text + "\n");
}

// A frame's lines wait for its end, in order and whole; an error line takes what waits with it,
// so nothing overtakes.
TEST_F(DebugLog, ABatchHoldsInfoLinesUntilItEndsAndAnErrorWritesThemAtOnce) {
    Debug::SetEcho(true);
    const std::string longLine(20000, 'w');  // more than the batch holds: written at once
    ::testing::internal::CaptureStderr();
    Debug::BeginEchoBatch();
    Debug::Log("one");
    Debug::Log("two");
    // Fetching ends a capture, so a new one starts at once; this splits the output into what came
    // before the error, before the batch end, and after it.
    const std::string held = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    Debug::LogError("three");
    Debug::Log("four");
    // Too big to be held, it must push out the waiting "four" first to keep the order.
    Debug::Log(longLine);
    Debug::Log("five");
    const std::string midway = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    Debug::EndEchoBatch();
    Debug::Log("six");
    const std::string after = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(held, "");
    EXPECT_EQ(midway, "[info] one\n[info] two\n[error] three\n[info] four\n[info] " + longLine + "\n");
    EXPECT_EQ(after, "[info] five\n[info] six\n");
    // Holding delays only the stderr copy; each of the seven lines was counted.
    EXPECT_EQ(Debug::LineCount(), 7u);
}

}  // namespace
}  // namespace qw
