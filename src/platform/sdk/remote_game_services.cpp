/*
 * Keeps the player's scores and achievements in an outbox on this device and passes them to a web
 * server one at a time, so play goes on while the server is away. Game calls change local state
 * and post their handlers to queue_. Send() notes in pending_ what each request was for, and
 * Pump() matches the answers by id, sends the next waiting item and then runs the handlers. The
 * session token is shared: a 401 to a score, achievement or board request empties it, and
 * SendOutbox() signs in again before it sends more. Screens are built from the answers last kept
 * here.
 */
#include "platform/sdk/remote_game_services.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/assets/json_file.hpp"
#include "platform/core/display_name.hpp"
#include "platform/sdk/desktop_user.hpp"
#include "platform/sdk/sdk_log.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

using Json = nlohmann::json;

// Names the outbox value holding the player's last signed-in name. SignInFailed() allows an
// offline sign-in only when it is not empty.
constexpr std::string_view kNameKey = "name";

// Packs three bytes into 24 bits and writes them as four 6-bit characters: 77, 97, 110 become
// "TWFu". The reserved size rounds up, so 4 bytes give 6 / 3 * 4 = 8 characters.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for an input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = unsigned{bytes[i]} << 16 | unsigned{bytes[i + 1]} << 8 | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    // One byte left gives two characters and "==", two bytes give three characters and "=".
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const unsigned v = unsigned{bytes[i]} << 16 | (left == 2 ? unsigned{bytes[i + 1]} << 8 : 0u);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// The body can hold anything, so callers check the type of the result before they read from it.
Json Parsed(const HttpAnswer& answer) {
    return ParseJsonOrDiscarded(answer.body);
}

// The server's error code and its reason, or what kind of failure it was.
std::string ErrorCode(const HttpAnswer& answer) {
    // Status 0 stands for a request that got no answer, so there is no body to look at.
    if (answer.status == 0) return "no answer";
    const Json body = Parsed(answer);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const Json& error = body["error"];
        if (error.contains("code") && error["code"].is_string()) {
            std::string text = error["code"].get<std::string>();
            if (error.contains("message") && error["message"].is_string())
                text += " (" + error["message"].get<std::string>() + ")";
            return text;
        }
    }
    return "status " + std::to_string(answer.status);
}

// Worth trying again later: nobody answered, or the server asked for time.
bool Transient(int status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

// The session is no longer accepted. Callers drop the token and keep the item, unlike a transient
// failure, which also delays the next attempt.
bool Expired(int status) {
    return status == 401;
}

// A row counts only if rank, name and score are all there with the right types; otherwise the
// whole entry is rejected.
std::optional<LeaderboardRow> RowOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto rank = entry.find("rank");
    const auto name = entry.find("name");
    const auto score = entry.find("score");
    if (rank == entry.end() || !rank->is_number_integer() || name == entry.end() || !name->is_string() ||
        score == entry.end() || !score->is_number_integer())
        return std::nullopt;
    LeaderboardRow row;
    // The clamp runs on 64 bits before the cast, so a huge rank still fits an int, and a rank of 0
    // becomes 1.
    row.rank = static_cast<int>(std::clamp<std::int64_t>(rank->get<std::int64_t>(), 1, 1'000'000'000));
    row.player = name->get<std::string>();
    row.score = score->get<std::int64_t>();
    return row;
}

// Malformed entries are left out and the rest keep the server's order. Anything but an array gives
// an empty list.
std::vector<LeaderboardRow> RowsOf(const Json& list) {
    std::vector<LeaderboardRow> rows;
    if (!list.is_array()) return rows;
    for (const Json& entry : list)
        if (auto row = RowOf(entry)) rows.push_back(std::move(*row));
    return rows;
}

// Leaves out the mine flag, which is set on the screen's copies and not on the rows kept from the
// server.
bool Same(const LeaderboardRow& a, const LeaderboardRow& b) {
    return a.rank == b.rank && a.player == b.player && a.score == b.score;
}

}  // namespace

std::string RemoteGameServices::ServerName(std::string_view wanted) {
    return CleanDisplayName(wanted);
}

RemoteGameServices::RemoteGameServices(const std::filesystem::path& outboxFile,
                                       RemoteGameServicesOptions options,
                                       std::unique_ptr<HttpExchange> exchange)
    : options_(std::move(options)), outbox_(outboxFile), exchange_(std::move(exchange)) {
    // Room for the usual load only; both lists may grow past it.
    pending_.reserve(16);
    authentications_.reserve(8);
    achievements_.reserve(options_.achievements.size());
    for (const AchievementDefinition& d : options_.achievements) {
        // The first definition of an id wins. A second entry would be listed on the screen but
        // never reached through Find().
        if (achievementIndex_.count(d.id)) continue;
        achievementIndex_.emplace(d.id, achievements_.size());
        // The id stands in for a missing title. A negative target becomes 0, which means the
        // achievement has no steps.
        achievements_.push_back({d.id, d.title.empty() ? d.id : d.title, d.description,
                                 std::max<std::int32_t>(d.targetSteps, 0)});
    }
    for (const LeaderboardDefinition& board : options_.leaderboards)
        leaderboards_.emplace(board.id, board.title.empty() ? board.id : board.title);
    // Saved progress is laid over the definitions, and saved ids that are no longer defined are
    // passed over. This bypasses Keep() so that achievements unlocked in an earlier launch are not
    // added to unlockOrder_ or written back.
    for (const KeptAchievement& kept : outbox_.Achievements()) {
        if (Achievement* a = Find(kept.id)) {
            a->progress = std::clamp(kept.progress, 0.0, 100.0);
            a->steps = std::max<std::int32_t>(kept.steps, 0);
            a->sent = kept.sentProgress;
        }
    }
    // Mirrors the outbox's count so that SendOutbox() can tell each frame whether a score waits.
    // It must be refreshed after every push or removal.
    scoresWaiting_ = outbox_.ScoreCount();
    // An achievement can enter this list once at most, since progress and steps never shrink, so
    // this room is enough.
    unlockOrder_.reserve(achievements_.size());
}

// Gives a score or achievement still under way a last chance to be answered, so that the outbox
// can drop or mark it and it is not sent again at the next launch. Other requests are not worth
// delaying the exit for.
RemoteGameServices::~RemoteGameServices() {
    if (!Waiting(Kind::Score) && !Waiting(Kind::Achievement)) return;
    exchange_->AwaitAnswers(kClosingSeconds);
    while (std::optional<HttpAnswer> answer = exchange_->Receive()) Answer(*answer);
}

// Seconds from an arbitrary start, good only for comparing with another Now(). The steady clock
// does not jump when the system time is changed; options_.clock replaces it when set.
double RemoteGameServices::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives null for an unknown id. The pointer goes into achievements_, so that vector must not grow
// or be reordered after construction; unlockOrder_ depends on this too.
RemoteGameServices::Achievement* RemoteGameServices::Find(std::string_view id) {
    const auto it = achievementIndex_.find(id);
    return it == achievementIndex_.end() ? nullptr : &achievements_[it->second];
}

// Callers ask this before sending, which keeps at most one request of each kind under way.
bool RemoteGameServices::Waiting(Kind kind) const {
    return std::any_of(pending_.begin(), pending_.end(), [kind](const Pending& p) { return p.kind == kind; });
}

// Hands a request to the exchange and remembers it under a new id for Answer(). False means the
// exchange did not take it, and then nothing is left in pending_ to block later requests of that
// kind.
bool RemoteGameServices::Send(Kind kind, std::string method, std::string path, std::string body,
                              Pending pending) {
    pending.id = nextId_++;
    pending.kind = kind;
    // Signing in and reading the top rows work without a session; the other kinds carry the token.
    const bool needsToken = kind != Kind::SignIn && kind != Kind::Top;
    if (!exchange_->Send({pending.id, std::move(method), std::move(path), std::move(body),
                          needsToken ? token_ : std::string()}))
        return false;
    pending_.push_back(std::move(pending));
    return true;
}

// Handlers collect in authentications_ until a sign-in answer settles them all with the same
// result.
void RemoteGameServices::Authenticate(ResultHandler onDone) {
    if (!activated_) {
        LogSdkError("game services: sign-in before the provider was activated");
        queue_.Post(std::move(onDone), false);
        return;
    }
    authentications_.push_back(std::move(onDone));
    if (Waiting(Kind::SignIn)) return;  // the answer under way serves this one too
    // A request that could not even be sent is treated like one nobody answered, status 0, so a
    // known player can still go on offline.
    if (!SendSignIn()) SignInFailed({0, 0, {}});
}

// Also used by SendOutbox() to renew a session with no handler waiting; SignedIn() and
// SignInFailed() tell the two cases apart by authentications_ being empty.
bool RemoteGameServices::SendSignIn() {
    const std::string wanted = options_.displayName.empty() ? DesktopUserName() : options_.displayName;
    const Json body{{"deviceKey", outbox_.DeviceKey()}, {"name", ServerName(wanted)}};
    return Send(Kind::SignIn, "POST", "/v1/session", body.dump(), {});
}

// Posts the handlers instead of calling them, so they run from queue_.Pump() and may call
// Authenticate() again without disturbing this loop.
void RemoteGameServices::FinishAuthentications(bool ok) {
    for (ResultHandler& handler : authentications_) queue_.Post(std::move(handler), ok);
    authentications_.clear();
}

void RemoteGameServices::SignedIn(const HttpAnswer& answer) {
    const Json body = Parsed(answer);
    // A 200 without a usable token is passed on as 502, which counts as transient: the retry delay
    // and the offline sign-in apply to it as well.
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string()) {
        SignInFailed({answer.id, 502, {}});
        return;
    }
    token_ = body["token"].get<std::string>();
    // Clears the delay left by earlier failures, so waiting items can go out in the same pump.
    retryDelay_ = 0;
    nextAttempt_ = 0;
    // An open board can show the rows around the player now.
    if (screen_ && screen_->kind == ScreenRequest::Kind::Leaderboard) RequestBoard();
    if (authentications_.empty()) return;  // a new session for the queue: the player's state stays
    const std::string name =
        body.contains("name") && body["name"].is_string() ? body["name"].get<std::string>() : std::string();
    // The name saved below is never empty, as the offline sign-in needs.
    userName_ = name.empty() ? "Player" : name;
    outbox_.SetValue(kNameKey, userName_);
    signedIn_ = true;
    signedOut_ = false;
    FinishAuthentications(true);
}

void RemoteGameServices::SignInFailed(const HttpAnswer& answer) {
    token_.clear();
    // A background renewal ends after this step: the player stays signed in and only the next
    // attempt is put off.
    if (Transient(answer.status)) Postpone();
    if (authentications_.empty()) return;
    // A player this device has signed in before plays on as themselves; what they earn waits.
    const std::string known = outbox_.Value(kNameKey);
    // Both conditions matter: a refusal such as 403 fails even for a known player, and a first
    // sign-in fails when the server is away.
    if (Transient(answer.status) && !known.empty()) {
        Debug::Log("game services: the server at " + options_.url + " does not answer (" + ErrorCode(answer) +
                   "); signed in offline, scores wait");
        userName_ = known;
        signedIn_ = true;
        signedOut_ = false;
        FinishAuthentications(true);
        return;
    }
    LogSdkError("game services: sign-in at " + options_.url + " failed: " + ErrorCode(answer));
    FinishAuthentications(false);
}

// Fails any sign-in still waiting. Queued scores stay in the outbox, but SendOutbox() holds them
// while signedOut_ is set. That flag is separate from signedIn_ because a failed sign-in alone
// must not stop scores from being queued.
void RemoteGameServices::SignOut() {
    signedIn_ = false;
    signedOut_ = true;
    userName_.clear();
    token_.clear();
    FinishAuthentications(false);
}

// Either measure is enough. Without the targetSteps > 0 test an achievement without steps would
// unlock at once, as 0 >= 0.
bool RemoteGameServices::Unlocked(const Achievement& a) {
    return a.progress >= 100.0 || (a.targetSteps > 0 && a.steps >= a.targetSteps);
}

AchievementView RemoteGameServices::View(const Achievement& a) const {
    return {a.id, a.title, a.description, a.progress, a.steps, a.targetSteps, Unlocked(a)};
}

// Counts in order of unlocking since this object was built, not in order of definition. An n out
// of range throws from at().
AchievementView RemoteGameServices::Unlock(std::size_t n) const {
    return View(achievements_.at(unlockOrder_.at(n)));
}

// Raises the stored values and never lowers them: with 40 held, a report of 30 returns true and
// writes nothing. Nothing is sent here; progress above sent is what makes SendOutbox() pick the
// achievement up. The argument must be an element of achievements_, since its position is worked
// out from its address.
bool RemoteGameServices::Keep(Achievement& achievement, double progress, std::int32_t steps) {
    if (progress <= achievement.progress && steps <= achievement.steps) return true;
    // Taken before the values change, so only the report that crosses the line adds to
    // unlockOrder_.
    const bool wasUnlocked = Unlocked(achievement);
    achievement.progress = std::max(progress, achievement.progress);
    achievement.steps = std::max(steps, achievement.steps);
    outbox_.SaveAchievement(achievement.id, achievement.progress, achievement.steps);
    if (!wasUnlocked && Unlocked(achievement))
        unlockOrder_.push_back(static_cast<std::size_t>(&achievement - achievements_.data()));
    return true;
}

// True tells the handler that the progress is kept on this device, not that the server has it.
void RemoteGameServices::ReportProgress(std::string_view achievementId, double progress,
                                        ResultHandler onDone) {
    Achievement* achievement = signedIn_ ? Find(achievementId) : nullptr;
    if (!achievement || !(progress >= 0.0)) {  // also NaN
        if (signedIn_ && !achievement)
            LogSdkError("game services: unknown achievement " + std::string(achievementId));
        queue_.Post(std::move(onDone), false);
        return;
    }
    progress = std::min(progress, 100.0);
    std::int32_t steps = achievement->steps;
    // Steps follow from the percentage, rounded down: 50 with a target of 5 gives 2. The larger
    // count stays, so a report cannot take back steps already made.
    if (achievement->targetSteps > 0)
        steps = std::max(steps,
                         static_cast<std::int32_t>(std::floor(progress / 100.0 * achievement->targetSteps)));
    queue_.Post(std::move(onDone), Keep(*achievement, progress, steps));
}

void RemoteGameServices::IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                                              ResultHandler onDone) {
    Achievement* achievement = signedIn_ ? Find(achievementId) : nullptr;
    if (!achievement || achievement->targetSteps <= 0 || steps <= 0) {
        if (signedIn_ && (!achievement || achievement->targetSteps <= 0))
            LogSdkError("game services: " + std::string(achievementId) +
                        " is not an incremental achievement");
        queue_.Post(std::move(onDone), false);
        return;
    }
    // Adds in 64 bits so a large step count cannot overflow, then stops at the target: 8 held plus
    // 5 with a target of 10 gives 10 and progress 100.
    const auto total = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{achievement->steps} + steps, achievement->targetSteps));
    const double progress = 100.0 * total / achievement->targetSteps;
    queue_.Post(std::move(onDone), Keep(*achievement, progress, total));
}

void RemoteGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                                     ResultHandler onDone) {
    // Tests signedOut_ and not signedIn_, so a score made before a sign-in has succeeded is still
    // queued.
    if (signedOut_ || !leaderboards_.count(leaderboardId)) {
        if (!signedOut_) LogSdkError("game services: unknown leaderboard " + std::string(leaderboardId));
        queue_.Post(std::move(onDone), false);
        return;
    }
    // The server counts a score only with the run that made it.
    const std::vector<std::uint8_t> bytes = run.RunFileBytes();
    if (bytes.empty()) {
        Debug::Log("game services: score " + std::to_string(score) + " has no run to show; not sent");
        queue_.Post(std::move(onDone), false);
        return;
    }
    // The handler's result says whether the score was queued; the server's verdict comes later and
    // only reaches the log.
    const bool queued = outbox_.PushScore(leaderboardId, score, bytes);
    if (!queued)
        Debug::Log("game services: score " + std::to_string(score) +
                   " dropped: the queue is full of higher ones");
    scoresWaiting_ = outbox_.ScoreCount();
    queue_.Post(std::move(onDone), queued);
}

// Counts achievements whose progress is above what the server has answered for, including one
// being sent now.
std::size_t RemoteGameServices::AchievementsWaiting() const {
    return static_cast<std::size_t>(std::count_if(achievements_.begin(), achievements_.end(),
                                                  [](const Achievement& a) { return a.progress > a.sent; }));
}

// Doubles the wait after each failure in a row up to the maximum: with 5 and 60 seconds set, the
// waits are 5, 10, 20, 40, 60, 60.
void RemoteGameServices::Postpone() {
    retryDelay_ =
        retryDelay_ <= 0 ? options_.retrySeconds : std::min(retryDelay_ * 2, options_.maxRetrySeconds);
    nextAttempt_ = Now() + retryDelay_;
}

// Starts at most one request per pump, and only when no sign-in, score or achievement is under
// way. Scores go before achievements. Items stay in the outbox until an answer settles them, so an
// exit in between loses nothing.
void RemoteGameServices::SendOutbox() {
    if (signedOut_ || Waiting(Kind::SignIn) || Waiting(Kind::Score) || Waiting(Kind::Achievement)) return;
    const bool scores = scoresWaiting_ > 0;
    const auto unsent = std::find_if(achievements_.begin(), achievements_.end(),
                                     [](const Achievement& a) { return a.progress > a.sent; });
    if (!scores && unsent == achievements_.end()) return;
    if (Now() < nextAttempt_) return;
    // Only the sign-in goes out now; the item follows once SignedIn() has stored a token.
    if (token_.empty()) {
        SendSignIn();
        return;
    }
    if (scores) {
        std::optional<QueuedScore> next = outbox_.OldestScore();
        // The cached count was too high. Setting it to 0 lets the next pump go on to the
        // achievements.
        if (!next) {
            scoresWaiting_ = 0;
            return;
        }
        const Json body{{"score", next->score}, {"run", Base64(next->run)}};
        // seq names the outbox entry to remove when the answer comes; the score travels in
        // progress for the log lines.
        Pending p;
        p.seq = next->seq;
        p.progress = static_cast<double>(next->score);
        Send(Kind::Score, "POST", "/v1/scores", body.dump(), std::move(p));
        return;
    }
    // Sends the total reached and not the gain, so sending again after a lost answer does not add
    // it twice.
    const Json body{{"id", unsent->id}, {"progress", unsent->progress}};
    // Remembers the amount sent, because the achievement may grow before the answer arrives.
    Pending p;
    p.achievement = unsent->id;
    p.progress = unsent->progress;
    Send(Kind::Achievement, "POST", "/v1/achievements", body.dump(), std::move(p));
}

void RemoteGameServices::Pump() {
    while (std::optional<HttpAnswer> answer = exchange_->Receive()) Answer(*answer);
    // Comes after the answers, so a new token or a finished item counts in this same frame. The
    // handlers run last and find the state settled.
    SendOutbox();
    queue_.Pump();
}

void RemoteGameServices::Answer(const HttpAnswer& answer) {
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&answer](const Pending& p) { return p.id == answer.id; });
    // An answer to no known request is dropped.
    if (it == pending_.end()) return;
    // Moved out and erased before the dispatch: the methods below may call Send(), which can
    // reallocate pending_, and Waiting() must no longer count this request.
    const Pending pending = std::move(*it);
    pending_.erase(it);
    // Any status from the server, even an error, shows that it can be reached.
    reachable_ = answer.status != 0;
    switch (pending.kind) {
        case Kind::SignIn:
            if (answer.status == 200)
                SignedIn(answer);
            else
                SignInFailed(answer);
            return;
        case Kind::Score:
            ScoreAnswered(pending, answer);
            return;
        case Kind::Achievement:
            AchievementAnswered(pending, answer);
            return;
        case Kind::Top:
        case Kind::Around:
        case Kind::Me:
        case Kind::AchievementList:
            BoardAnswered(pending.kind, answer);
            return;
    }
}

void RemoteGameServices::ScoreAnswered(const Pending& pending, const HttpAnswer& answer) {
    const auto score = static_cast<std::int64_t>(pending.progress);
    if (Expired(answer.status)) {
        token_.clear();  // signs in again at the next pump, and the score goes again
        return;
    }
    if (Transient(answer.status)) {
        Postpone();
        return;
    }
    // Reached on success and on a final refusal alike. Keeping a refused score would block those
    // behind it, since the oldest goes first.
    outbox_.RemoveScore(pending.seq);
    scoresWaiting_ = outbox_.ScoreCount();
    retryDelay_ = 0;
    if (answer.status != 200) {
        // Refused for good (a run this server cannot replay, a mismatch): sending it again would not help.
        LogSdkError("game services: score " + std::to_string(score) + " refused: " + ErrorCode(answer));
        return;
    }
    const Json body = Parsed(answer);
    // An answer without a valid best row leaves the one already known.
    if (body.is_object() && body.contains("best"))
        if (auto best = RowOf(body["best"])) best_ = std::move(*best);
    Debug::Log("game services: score " + std::to_string(score) + " accepted");
    // The new score may have moved the ranks, so an open board is asked for again.
    if (screen_ && screen_->kind == ScreenRequest::Kind::Leaderboard) RequestBoard();
}

void RemoteGameServices::AchievementAnswered(const Pending& pending, const HttpAnswer& answer) {
    if (Expired(answer.status)) {
        token_.clear();
        return;
    }
    if (Transient(answer.status)) {
        Postpone();
        return;
    }
    retryDelay_ = 0;
    // The pending request holds the id, not a pointer, so it is looked up again here.
    Achievement* achievement = Find(pending.achievement);
    if (!achievement) return;
    if (answer.status != 200)
        LogSdkError("game services: achievement " + pending.achievement + " refused: " + ErrorCode(answer));
    // Refused or taken, it is not sent again until it grows.
    achievement->sent = std::max(achievement->sent, pending.progress);
    // Marks the amount that was sent, not the present one: if 40 was sent and progress is now 60,
    // the achievement still waits and goes again.
    outbox_.MarkSent(achievement->id, pending.progress);
}

void RemoteGameServices::BoardAnswered(Kind kind, const HttpAnswer& answer) {
    // Counted for failures too, so that an open screen is redrawn when the state turns to Offline.
    ++screenContent_;
    if (Expired(answer.status)) {
        token_.clear();
        return;
    }
    if (answer.status != 200) {
        // The top rows alone decide the board's state. If the rows around the player or the best
        // score fail, the board stays up with what it had.
        if (kind == Kind::Top) boardState_ = LeaderboardView::State::Offline;
        return;
    }
    const Json body = Parsed(answer);
    switch (kind) {
        case Kind::Top:
            top_ = RowsOf(body);
            boardState_ = LeaderboardView::State::Ready;
            return;
        case Kind::Around:
            around_ = RowsOf(body);
            return;
        case Kind::Me:
            // Cleared first, because an answer without a best row means the server holds no score
            // for this player.
            best_.reset();
            if (body.is_object() && body.contains("best"))
                if (auto best = RowOf(body["best"])) best_ = std::move(*best);
            return;
        case Kind::AchievementList:
            if (!body.is_array()) return;
            for (const Json& entry : body) {
                if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
                    !entry.contains("progress") || !entry["progress"].is_number())
                    continue;
                if (Achievement* a = Find(entry["id"].get<std::string>())) {
                    const double heard = std::clamp(entry["progress"].get<double>(), 0.0, 100.0);
                    // What the server already has need not be sent. With 30 heard and 50 held
                    // here, sent becomes 30 and the 50 still goes out.
                    a->sent = std::max(a->sent, heard);
                    if (heard > a->progress) {
                        // Earned on another launch or machine of this player's.
                        const std::int32_t steps =
                            a->targetSteps > 0
                                ? static_cast<std::int32_t>(std::floor(heard / 100.0 * a->targetSteps))
                                : a->steps;
                        // Keep() saves the higher value and may record an unlock; MarkSent() then
                        // stops it from being sent back to where it came from.
                        Keep(*a, heard, steps);
                        outbox_.MarkSent(a->id, heard);
                    }
                }
            }
            return;
        default:
            return;
    }
}

// Asks for the parts of the board that are not already under way. Each answer fills in its own
// part through BoardAnswered(), in whatever order they arrive.
void RemoteGameServices::RequestBoard() {
    // Rows from an earlier answer stay on show while new ones are fetched; Loading is only for an
    // empty board.
    if (top_.empty()) boardState_ = LeaderboardView::State::Loading;
    ++screenContent_;
    if (!Waiting(Kind::Top) &&
        !Send(Kind::Top, "GET", "/v1/leaderboard?top=" + std::to_string(options_.topCount), {}, {}))
        boardState_ = LeaderboardView::State::Offline;
    // The other two requests need a session. SignedIn() calls this again for an open board once
    // there is one.
    if (token_.empty()) return;
    if (!Waiting(Kind::Around))
        Send(Kind::Around, "GET", "/v1/leaderboard/around?range=" + std::to_string(options_.aroundRange), {},
             {});
    if (!Waiting(Kind::Me)) Send(Kind::Me, "GET", "/v1/leaderboard/me", {}, {});
}

// The screen can show local progress at once; the server's list is fetched only with a session and
// merged when it arrives.
void RemoteGameServices::ShowAchievementsUI() {
    screen_ = ScreenRequest{ScreenRequest::Kind::Achievements, {}};
    // Counted up even when the same screen is asked for again, so a repeat can be told from the
    // request before it.
    ++screenRequests_;
    if (!token_.empty() && !Waiting(Kind::AchievementList))
        Send(Kind::AchievementList, "GET", "/v1/achievements", {}, {});
}

void RemoteGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
    screen_ = ScreenRequest{ScreenRequest::Kind::Leaderboard, std::string(leaderboardId)};
    ++screenRequests_;
    RequestBoard();
}

std::vector<AchievementView> RemoteGameServices::AchievementsScreen() const {
    std::vector<AchievementView> views;
    views.reserve(achievements_.size());
    for (const Achievement& a : achievements_) views.push_back(View(a));
    return views;
}

// Builds a fresh copy from the last answers and sends nothing, so it can be called as often as the
// screen is drawn.
LeaderboardView RemoteGameServices::LeaderboardScreenView(std::string_view) const {
    LeaderboardView view;
    view.state = boardState_;
    view.best = best_;
    auto mine = [this](const LeaderboardRow& row) { return best_ && Same(row, *best_); };
    bool shown = false;
    // Iterates by value: the mine flag belongs to this view and must not end up in top_.
    for (LeaderboardRow row : top_) {
        row.mine = mine(row);
        shown = shown || row.mine;
        view.rows.push_back(std::move(row));
    }
    // Marks where the top rows end; rows past this index come from around the player.
    view.topRows = view.rows.size();
    // Not in the top: the rows around the player follow, those already shown left out.
    if (best_ && !shown) {
        for (LeaderboardRow row : around_) {
            // With ranks 1 to 10 on top and the player at 12 with ranks 10 to 14 around, rank 10
            // is skipped and 11 to 14 follow.
            if (std::any_of(top_.begin(), top_.end(),
                            [&row](const LeaderboardRow& t) { return Same(t, row); }))
                continue;
            row.mine = mine(row);
            view.rows.push_back(std::move(row));
        }
    }
    return view;
}

// An unknown id is its own title. The result points into leaderboards_ or at the caller's own
// text, so it must not outlive either.
std::string_view RemoteGameServices::LeaderboardTitle(std::string_view leaderboardId) const {
    const auto it = leaderboards_.find(leaderboardId);
    return it == leaderboards_.end() ? leaderboardId : std::string_view(it->second);
}

}  // namespace qw
