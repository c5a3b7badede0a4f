/*
 * Answers the game-services API below HTTP: a request comes in as a struct and leaves as a status
 * with a JSON body. Handle times the call and turns exceptions into a 500, while Route applies the
 * limits, finds the endpoint and, for the player endpoints, resolves the bearer token to a player
 * before calling the method that does the work. Those methods validate their input first and touch
 * the store last. The clock gives milliseconds, which the rate limiters take as they are; the
 * store is given seconds.
 */
#include "api.hpp"

#include <chrono>
#include <nlohmann/json.hpp>

#include "digests.hpp"
#include "platform/core/display_name.hpp"
#include "text_checks.hpp"

namespace qw::server {
namespace {

using nlohmann::json;

// Bytes that are not UTF-8 (a message may quote the request's path) become U+FFFD rather than an
// exception that would turn a 404 into a 500.
std::string Dump(const json& body) {
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

ApiResponse Error(int status, const std::string& code, const std::string& message) {
    return {status, Dump(json{{"error", {{"code", code}, {"message", message}}}})};
}

// The same play was kept as another player's: a run belongs to whoever sent it first.
ApiResponse AlreadyClaimed() {
    return Error(409, "run_already_claimed", "this run was sent first by another player");
}

ApiResponse Ok(const json& body) {
    return {200, Dump(body)};
}

json EntryJson(const Entry& e) {
    return {{"rank", e.rank}, {"name", e.name}, {"score", e.score}};
}

json EntriesJson(const std::vector<Entry>& entries) {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    json out = json::array();
    for (const auto& e : entries) out.push_back(EntryJson(e));
    return out;
}

// A JSON object body, or the error that says why not.
std::optional<json> ObjectBody(const ApiRequest& request, ApiResponse& error) {
    // With exceptions switched off, bad JSON comes back as a discarded value, so the client gets a
    // 400 instead of the 500 that Handle makes of a throw.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
        error = Error(400, "malformed_json", "the body is not JSON");
        return std::nullopt;
    }
    if (!body.is_object()) {
        error = Error(400, "wrong_type", "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

// A whole number in [low, high] from the query, or fallback when absent; nullopt when bad.
std::optional<int> QueryInt(const ApiRequest& request, const char* key, int fallback, int low, int high) {
    const auto it = request.query.find(key);
    if (it == request.query.end()) return fallback;
    const std::string& text = it->second;
    // Six digits keep value at 999999 or less, so the sum below cannot overflow an int. The length
    // counts leading zeros too: "000010" reads as 10, but "0000010" is refused.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Sign-ins count against the device key, later requests against its player.
std::string DeviceBucket(char kind, const std::string& key) {
    // The leading letter keeps the two kinds of key apart in the one limiter they share: player 7
    // counts under "p7", while a device key is counted under "d" followed by the key.
    std::string bucket(1, kind);
    bucket += key;
    return bucket;
}

}  // namespace

std::int64_t SystemMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Api::Api(const Limits& limits, Store& store, RunVerifier& verifier, Clock clock)
    : limits_(limits),
      store_(store),
      verifier_(verifier),
      clock_(std::move(clock)),
      perAddress_(limits.perAddressPerSecond, limits.perAddressBurst),
      perDevice_(limits.perDevicePerSecond, limits.perDeviceBurst) {}

// Metrics are recorded after the catch, so a request that threw is counted too, with status 500.
// The duration comes from the steady clock, which changes to the system time do not disturb.
ApiResponse Api::Handle(const ApiRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    ApiResponse response;
    try {
        response = Route(request);
    } catch (const std::exception&) {
        // The cause goes to no client: it may name tables or files.
        response = Error(500, "internal", "the server could not complete this request");
    }
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    metrics_.Request(micros, response.status);
    return response;
}

ApiResponse Api::Route(const ApiRequest& request) {
    const std::string& path = request.path;
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    // Answered ahead of the address limit, so a health probe still gets its 200 when its address
    // has used up its allowance.
    if (get && path == "/v1/health") return Ok({{"status", "ok"}});
    // Runs before the body is looked at or the store is asked, so a flood from one address is
    // turned away cheaply. Requests that end in a 404 or 401 further down have used up allowance
    // here as well.
    if (!perAddress_.Allow(request.remoteAddress, clock_())) {
        return Error(429, "rate_limited", "too many requests from this address; slow down");
    }
    if (request.body.size() > limits_.maxBodyBytes) return Error(413, "too_large", "the body is too large");
    if (get && path == "/v1/metrics") return Ok(metrics_.ToJson());
    if (get && path == "/v1/leaderboard") return Leaderboard(request);
    if (post && path == "/v1/session") return SignIn(request);

    // Checked before the token, so an unknown path or a wrong method gets a 404 even when the
    // caller is not signed in. The dispatch at the end of this function relies on this list: a new
    // player endpoint needs an entry here and a branch there.
    const bool known = (post && path == "/v1/scores") || (get && path == "/v1/leaderboard/around") ||
                       (get && path == "/v1/leaderboard/me") || (post && path == "/v1/achievements") ||
                       (get && path == "/v1/achievements");
    if (!known) return Error(404, "not_found", "no such endpoint: " + request.method + " " + path);

    constexpr std::string_view kBearer = "Bearer ";
    if (request.authorization.rfind(kBearer, 0) != 0) {
        return Error(401, "unauthenticated", "sign in first (Authorization: Bearer TOKEN)");
    }
    // Sessions are looked up by the token's digest, matching what SignIn stores, so the hashing
    // must stay the same in both places.
    const auto player =
        store_.SessionPlayer(Sha256Hex(request.authorization.substr(kBearer.size())), clock_() / 1000);
    if (!player) return Error(401, "token_expired", "the token is unknown or has expired; sign in again");
    // This limit can only come after the session lookup, which is what yields the player id.
    if (!perDevice_.Allow(DeviceBucket('p', std::to_string(player->id)), clock_())) {
        return Error(429, "rate_limited", "too many requests from this player; slow down");
    }
    if (path == "/v1/scores") return Submit(*player, request);
    if (path == "/v1/leaderboard/around") return Around(*player, request);
    if (path == "/v1/leaderboard/me") return Me(*player);
    // Scores are handled above, so the only POST left is the achievement report, and what remains
    // after it is the achievement list. A new endpoint must branch off before this line.
    if (post) return ReportAchievement(*player, request);
    return ListAchievements(*player);
}

// The device key is the whole credential: there is no password, and the store finds the player by
// the key's digest. The device limit is applied only once key and name have passed their checks,
// so a malformed request uses up the address's allowance but not the device's.
ApiResponse Api::SignIn(const ApiRequest& request) {
    ApiResponse error;
    const auto body = ObjectBody(request, error);
    if (!body) return error;
    const auto key = body->find("deviceKey");
    if (key == body->end() || !key->is_string())
        return Error(400, "wrong_type", "deviceKey must be a string");
    const std::string device = key->get<std::string>();
    if (!IsValidDeviceKey(device))
        return Error(400, "bad_device_key", "deviceKey must be 16-128 of A-Z a-z 0-9 - _");
    std::string name;
    if (const auto n = body->find("name"); n != body->end()) {
        if (!n->is_string()) return Error(400, "wrong_type", "name must be a string");
        name = n->get<std::string>();
        // An empty name passes unchecked and reaches the store just as a missing one does.
        if (!name.empty() && !IsValidDisplayName(name)) {
            return Error(400, "bad_name",
                         "a name is 1-24 of letters (accented ones too), digits, space, - _ . with no space "
                         "at the ends");
        }
    }
    if (!perDevice_.Allow(DeviceBucket('d', device), clock_())) {
        return Error(429, "rate_limited", "too many sign-ins from this device; slow down");
    }
    const std::int64_t now = clock_() / 1000;
    Player player = store_.SignIn(Sha256Hex(device), name, now);
    const std::string token = RandomHex(32);
    // The store is given only the token's digest; the token itself leaves in this answer and
    // cannot be read back later.
    store_.AddSession(Sha256Hex(token), player.id, now, now + limits_.tokenSeconds);
    return Ok({{"token", token},
               {"expiresIn", limits_.tokenSeconds},
               {"playerId", player.id},
               {"name", player.name}});
}

// A score is accepted only when the run sent with it replays to exactly that height. The steps go
// from cheap to costly: field checks, base64, a lookup by file digest, and only then the replay.
ApiResponse Api::Submit(const Player& player, const ApiRequest& request) {
    ApiResponse error;
    const auto body = ObjectBody(request, error);
    if (!body) return error;
    const auto score = body->find("score");
    const auto run = body->find("run");
    // A number written with a fraction is refused even when it is whole: 120 passes, 120.0 does
    // not.
    if (score == body->end() || !score->is_number_integer()) {
        return Error(400, "wrong_type", "score must be a whole number");
    }
    if (run == body->end() || !run->is_string())
        return Error(400, "wrong_type", "run must be a base64 string");
    const auto bytes = DecodeBase64(run->get_ref<const std::string&>());
    if (!bytes || bytes->empty()) return Error(400, "bad_run", "run is not base64 of a run file");
    const std::int64_t claimed = score->get<std::int64_t>();
    // Taken over the decoded bytes, not the base64 text, so it identifies the run file itself.
    const std::string digest = Sha256Hex(*bytes);

    // A run already kept was replayed when it came first: its player sending it again (the answer
    // lost) costs no second replay, and anyone else's copy is refused as quickly.
    if (const auto kept = store_.FindKeptRun(digest)) {
        // Ownership comes before height, so another player's copy gets the 409 whatever score it
        // claims and is not told the kept height.
        if (kept->playerId != player.id) return AlreadyClaimed();
        if (kept->height != claimed) {
            return Error(
                422, "height_mismatch",
                "the run replays to " + std::to_string(kept->height) + ", not " + std::to_string(claimed));
        }
        return Accepted(player, kept->height, true);
    }

    const Verdict verdict = verifier_.Verify(*bytes);
    // A check that could not be made (a busy or broken verifier) is no replay checked.
    if (verdict.accepted || verdict.status < 500)
        metrics_.ReplayChecked(verdict.accepted && verdict.height == claimed);
    if (!verdict.accepted) {
        return Error(verdict.status, verdict.code.empty() ? "run_rejected" : verdict.code, verdict.reason);
    }
    // The claim must match exactly in both directions: a run that replays to 118 sent with a score
    // of 120 gets a 422, and nothing is stored.
    if (verdict.height != claimed) {
        return Error(
            422, "height_mismatch",
            "the run replays to " + std::to_string(verdict.height) + ", not " + std::to_string(claimed));
    }
    // The play, not the file, is what a player owns: a copy with only its ghost track changed plays
    // the same run.
    const std::string& play = verdict.playDigest.empty() ? digest : verdict.playDigest;
    // The lookup above matches only identical files, so the store may still find this play already
    // kept from a different file. Its answer therefore decides between a refusal, a duplicate and
    // a new run.
    const RunRecord record = store_.AddRun(player.id, digest, play, verdict.height, clock_() / 1000);
    if (record == RunRecord::ClaimedByAnother) return AlreadyClaimed();
    return Accepted(player, verdict.height, record == RunRecord::AlreadyKept);
}

// Shared by a fresh run and a repeated one. Best is read after the run was stored, so it takes
// this run into account; score is this run's own height and may be lower than best.
ApiResponse Api::Accepted(const Player& player, std::int64_t height, bool duplicate) {
    json out{{"accepted", true}, {"score", height}, {"duplicate", duplicate}};
    if (const auto best = store_.Best(player.id)) out["best"] = EntryJson(*best);
    return Ok(out);
}

ApiResponse Api::Leaderboard(const ApiRequest& request) {
    const auto top = QueryInt(request, "top", 10, 1, limits_.maxTop);
    if (!top)
        return Error(400, "bad_query", "top must be a whole number in 1.." + std::to_string(limits_.maxTop));
    return Ok(EntriesJson(store_.Top(*top)));
}

ApiResponse Api::Around(const Player& player, const ApiRequest& request) {
    // Zero is allowed here, unlike for top, whose lowest value is 1.
    const auto range = QueryInt(request, "range", 5, 0, limits_.maxAround);
    if (!range)
        return Error(400, "bad_query",
                     "range must be a whole number in 0.." + std::to_string(limits_.maxAround));
    return Ok(EntriesJson(store_.Around(player.id, *range)));
}

ApiResponse Api::Me(const Player& player) {
    const auto best = store_.Best(player.id);
    json out{{"playerId", player.id}, {"name", player.name}};
    // Without a best entry the key stays in the answer as null, whereas Accepted leaves it out.
    out["best"] = best ? EntryJson(*best) : json(nullptr);
    return Ok(out);
}

ApiResponse Api::ReportAchievement(const Player& player, const ApiRequest& request) {
    ApiResponse error;
    const auto body = ObjectBody(request, error);
    if (!body) return error;
    const auto id = body->find("id");
    const auto progress = body->find("progress");
    if (id == body->end() || !id->is_string()) return Error(400, "wrong_type", "id must be a string");
    if (progress == body->end() || !progress->is_number())
        return Error(400, "wrong_type", "progress must be a number");
    const std::string achievement = id->get<std::string>();
    if (!IsValidAchievementId(achievement))
        return Error(400, "bad_achievement", "id is 1-64 of A-Z a-z 0-9 _ . -");
    const double value = progress->get<double>();
    // Written as a negated range so that a NaN, which fails every comparison, would be refused
    // too.
    if (!(value >= 0 && value <= 100)) return Error(400, "bad_progress", "progress is per cent, 0..100");
    store_.ReportAchievement(player.id, achievement, value, clock_() / 1000);
    return Ok({{"accepted", true}});
}

ApiResponse Api::ListAchievements(const Player& player) {
    json out = json::array();
    for (const auto& a : store_.Achievements(player.id)) {
        // Unlocked is worked out from progress on each listing, not read from the store: 99.5 is
        // still locked, 100 is unlocked.
        out.push_back({{"id", a.id}, {"progress", a.progress}, {"unlocked", a.progress >= 100}});
    }
    return Ok(out);
}

}  // namespace qw::server
