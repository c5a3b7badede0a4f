// The remote provider's outbox in the data folder, and the names and addresses it is given.
#include "platform/sdk/remote_outbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/remote_game_services.hpp"
#include "support/killed_child.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(RemoteOutbox, KeepsItsDeviceKeyAndQueueAcrossLaunches) {
    test::TempDir dir;
    const fs::path file = dir.path() / "remote-services.sqlite";
    std::string key;
    {
        RemoteOutbox outbox(file);
        EXPECT_TRUE(outbox.persistent());
        key = outbox.DeviceKey();
        EXPECT_EQ(key.size(), 64u);
        outbox.PushScore("board", 40, Bytes("run one"));
        outbox.PushScore("board", 30, Bytes("run two"));
        outbox.SaveAchievement("qw_ach", 50, 5);
        outbox.MarkSent("qw_ach", 20);
    }
    RemoteOutbox again(file);
    EXPECT_EQ(again.DeviceKey(), key);
    ASSERT_EQ(again.ScoreCount(), 2u);
    const auto oldest = again.OldestScore();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->score, 40);
    EXPECT_EQ(oldest->run, Bytes("run one"));
    again.RemoveScore(oldest->seq);
    EXPECT_EQ(again.OldestScore()->score, 30);  // in the order they were queued
    const auto achievements = again.Achievements();
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].progress, 50);
    EXPECT_EQ(achievements[0].steps, 5);
    EXPECT_EQ(achievements[0].sentProgress, 20);
    EXPECT_NE(RemoteOutbox(dir.path() / "other.sqlite").DeviceKey(), key);  // each device its own
}

TEST(RemoteOutbox, AKilledGameLosesNothingItQueued) {
    test::TempDir dir;
    const fs::path file = dir.path() / "remote-services.sqlite";
    const std::string died = test::RunInKilledChild([&file] {
        RemoteOutbox outbox(file);
        outbox.PushScore("board", 88, Bytes("the run"));
        outbox.SaveAchievement("qw_ach", 100, 0);
        test::KillThisProcess();
    });
    ASSERT_EQ(died, "");
    RemoteOutbox again(file);
    ASSERT_EQ(again.ScoreCount(), 1u);
    EXPECT_EQ(again.OldestScore()->run, Bytes("the run"));
    ASSERT_EQ(again.Achievements().size(), 1u);
    EXPECT_EQ(again.Achievements()[0].progress, 100);
}

TEST(RemoteOutbox, AFullQueueLetsTheLowestScoreGo) {
    test::TempDir dir;
    RemoteOutbox outbox(dir.path() / "remote-services.sqlite");
    for (std::size_t i = 0; i < RemoteOutbox::kMaxScores; ++i)
        ASSERT_TRUE(outbox.PushScore("board", 100 + static_cast<std::int64_t>(i), Bytes("run")));
    EXPECT_FALSE(outbox.PushScore("board", 50, Bytes("low")));  // lower than all queued
    EXPECT_TRUE(outbox.PushScore("board", 500, Bytes("high")));
    EXPECT_EQ(outbox.ScoreCount(), RemoteOutbox::kMaxScores);
    EXPECT_EQ(outbox.OldestScore()->score, 101);  // 100 made room
}

TEST(RemoteOutbox, ABrokenFileIsMovedAsideAndAFreshOneStarted) {
    test::TempDir dir;
    const fs::path file = dir.path() / "remote-services.sqlite";
    std::ofstream(file) << "this is not a database, it only sits where one belongs";
    RemoteOutbox outbox(file);
    EXPECT_TRUE(outbox.persistent());
    EXPECT_TRUE(outbox.PushScore("board", 7, Bytes("run")));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST(RemoteOutbox, AFolderWhereTheFileBelongsLeavesTheQueueInMemory) {
    test::TempDir dir;
    const fs::path file = dir.path() / "remote-services.sqlite";
    fs::create_directories(file);
    RemoteOutbox outbox(file);
    EXPECT_FALSE(outbox.persistent());
    EXPECT_TRUE(outbox.PushScore("board", 7, Bytes("run")));  // play goes on, for this launch
    EXPECT_EQ(outbox.ScoreCount(), 1u);
    EXPECT_EQ(outbox.DeviceKey().size(), 64u);
}

TEST(RemoteNames, ANameIsMadeFitForTheServer) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hazel", "Hazel"},
        {"  Hazel Nut  ", "Hazel Nut"},
        {"h@z$l", "hzl"},
        {"José", "José"},
        {"Zoë Ørsted", "Zoë Ørsted"},
        {"2×3÷4", "234"},
        {"bad \xC3 byte", "bad  byte"},
        {"ééééééééééééééééééééééééé", "éééééééééééééééééééééééé"},
        {"a name that is far too long for the board", "a name that is far too l"},
        {"", "Player"},
        {"!!!", "Player"},
    };
    for (const auto& [wanted, sent] : cases)
        EXPECT_EQ(RemoteGameServices::ServerName(wanted), sent) << wanted;
}

TEST(RemoteNames, AServerAddressIsAHostAndAPort) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8470", true},
        {"http://quarnwick.home.arpa:8470", true},
        {"http://[::1]:8470", true},
        {"http://host", true},
        {"https://host:8470", true},
        {"ftp://host", false},
        {"http://", false},
        {"http://host:8470/v1", false},
        {"http://user@host:8470", false},
        {"host:8470", false},
    };
    for (const auto& [url, ok] : cases) {
        std::string why;
        EXPECT_EQ(IsServerAddress(url, why), ok) << url << ": " << why;
        EXPECT_EQ(why.empty(), ok) << url;
    }
    EXPECT_THROW(MakeHttpExchange({"http://host/path", 1, 1, 4}), std::invalid_argument);
}

}  // namespace
}  // namespace qw
