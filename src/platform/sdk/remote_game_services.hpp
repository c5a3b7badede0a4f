#pragma once
// The game-services provider backed by a quarnwick-services server: the player is the device key
// kept in the data folder, each score goes with its run for the server to replay, and the screens
// show the shared leaderboard. Nothing waits on the network: requests go out through an
// HttpExchange and their answers are taken in at Pump, once a frame. Scores and achievement
// progress wait in the outbox while the server cannot be reached, and go out in order, each once,
// when it answers again. A returning player stays signed in while offline.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/completion_queue.hpp"
#include "platform/sdk/game_services.hpp"
#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/remote_game_services_options.hpp"
#include "platform/sdk/remote_outbox.hpp"
#include "platform/sdk/services_screens.hpp"

namespace qw {

class RemoteGameServices final : public GameServices, public ServicesScreens {
  public:
    RemoteGameServices(const std::filesystem::path& outboxFile, RemoteGameServicesOptions options,
                       std::unique_ptr<HttpExchange> exchange);
    // A score or an achievement under way as the game closes gets a moment for its answer, so that
    // what the server took is not sent again at the next launch.
    ~RemoteGameServices() override;
    RemoteGameServices(const RemoteGameServices&) = delete;
    RemoteGameServices& operator=(const RemoteGameServices&) = delete;

    static constexpr double kClosingSeconds = 2;

    void Activate() override { activated_ = true; }
    void Authenticate(ResultHandler onDone) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string_view UserName() const override { return userName_; }
    void SignOut() override;
    void ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) override;
    void IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                              ResultHandler onDone) override;
    using GameServices::ReportScore;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                     ResultHandler onDone) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void Pump() override;

    const std::optional<ScreenRequest>& OpenScreen() const override { return screen_; }
    void CloseScreen() override { screen_.reset(); }
    std::uint64_t ScreenRequests() const override { return screenRequests_; }
    std::uint64_t ScreenContent() const override { return screenContent_; }
    std::vector<AchievementView> AchievementsScreen() const override;
    LeaderboardView LeaderboardScreenView(std::string_view leaderboardId) const override;
    std::string_view LeaderboardTitle(std::string_view leaderboardId) const override;
    std::string_view ScreenPlayerName() const override { return userName_; }
    std::size_t UnlocksSoFar() const override { return unlockOrder_.size(); }
    AchievementView Unlock(std::size_t n) const override;

    // For tests and the dump: what still waits to be sent, and whether the server answered last time.
    std::size_t ScoresWaiting() const { return scoresWaiting_; }
    std::size_t AchievementsWaiting() const;
    bool ServerReachable() const { return reachable_; }
    bool HasSession() const { return !token_.empty(); }
    std::size_t RequestsUnderway() const { return pending_.size(); }

    // The name the server is sent: the wanted one made a valid display name (CleanDisplayName).
    static std::string ServerName(std::string_view wanted);

  private:
    enum class Kind { SignIn, Score, Achievement, Top, Around, Me, AchievementList };
    struct Pending {
        std::uint64_t id = 0;
        Kind kind = Kind::SignIn;
        std::int64_t seq = 0;     // the score's, for Kind::Score
        std::string achievement;  // for Kind::Achievement
        double progress = 0;
    };
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
        std::int32_t targetSteps = 0;
        double progress = 0;
        std::int32_t steps = 0;
        double sent = 0;  // the progress the server has acknowledged
    };

    bool Send(Kind kind, std::string method, std::string path, std::string body, Pending pending);
    bool Waiting(Kind kind) const;
    bool SendSignIn();
    void Answer(const HttpAnswer& answer);
    void SignedIn(const HttpAnswer& answer);
    void SignInFailed(const HttpAnswer& answer);
    void ScoreAnswered(const Pending& pending, const HttpAnswer& answer);
    void AchievementAnswered(const Pending& pending, const HttpAnswer& answer);
    void BoardAnswered(Kind kind, const HttpAnswer& answer);
    void FinishAuthentications(bool ok);
    void SendOutbox();
    void RequestBoard();
    // A failed attempt: try the queue again later, and later still after the next failure.
    void Postpone();
    Achievement* Find(std::string_view id);
    bool Keep(Achievement& achievement, double progress, std::int32_t steps);
    static bool Unlocked(const Achievement& achievement);
    AchievementView View(const Achievement& achievement) const;
    double Now() const;

    RemoteGameServicesOptions options_;
    RemoteOutbox outbox_;
    std::unique_ptr<HttpExchange> exchange_;
    CompletionQueue queue_;
    std::vector<Pending> pending_;
    std::vector<ResultHandler> authentications_;  // waiting on the sign-in under way
    std::uint64_t nextId_ = 1;
    bool activated_ = false;
    bool signedIn_ = false;
    bool signedOut_ = false;  // by the player, this launch: nothing is queued or sent until they sign in
    bool reachable_ = true;
    std::string token_;
    std::string userName_;
    std::size_t scoresWaiting_ = 0;
    double nextAttempt_ = 0;
    double retryDelay_ = 0;

    std::vector<Achievement> achievements_;
    std::map<std::string, std::size_t, std::less<>> achievementIndex_;
    std::vector<std::size_t> unlockOrder_;  // reserved for every achievement: never grows in play
    std::map<std::string, std::string, std::less<>> leaderboards_;

    std::optional<ScreenRequest> screen_;
    std::uint64_t screenRequests_ = 0;
    std::uint64_t screenContent_ = 0;
    LeaderboardView::State boardState_ = LeaderboardView::State::Loading;
    std::vector<LeaderboardRow> top_, around_;
    std::optional<LeaderboardRow> best_;
};

}  // namespace qw
