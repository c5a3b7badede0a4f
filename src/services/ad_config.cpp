/*
 * Reads the "ads" section of a JSON file into the process-wide ad configuration. Reader checks one
 * object at a time, remembers which keys were asked for and adds each problem to a shared list;
 * nested objects get a Reader of their own. Load makes a fresh configuration active only if that
 * list stays empty, and otherwise throws with all the problems. SetActive replaces the
 * configuration directly.
 */
#include "services/ad_config.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"

namespace {

using Json = nlohmann::json;

AdConfig gActive;

// Reads one section's fields, each with its own type check; names every problem.
class Reader {
  public:
    // The object and the problem list are held by reference, so both must outlive the reader.
    Reader(const Json& object, std::string prefix, std::vector<std::string>& problems)
        : object_(object), prefix_(std::move(prefix)), problems_(problems) {}

    // A missing key or a refused value leaves `out` as it was, so the default stands. The other
    // typed readers do the same.
    void Text(const char* key, std::string& out, bool nonEmpty = false) {
        if (const Json* v = Take(key)) {
            if (!v->is_string() || (nonEmpty && v->get_ref<const std::string&>().empty()))
                Problem(key, nonEmpty ? "must be a non-empty string" : "must be a string");
            else
                out = v->get<std::string>();
        }
    }
    void Flag(const char* key, bool& out) {
        if (const Json* v = Take(key)) {
            if (!v->is_boolean())
                Problem(key, "must be true or false");
            else
                out = v->get<bool>();
        }
    }
    void Seconds(const char* key, double& out) {
        if (const Json* v = Take(key)) {
            // Both ends are allowed: 0 and 3600 pass, 3600.5 does not.
            if (!v->is_number() || !(v->get<double>() >= 0) || !std::isfinite(v->get<double>()) ||
                v->get<double>() > 3600)
                Problem(key, "must be a number of seconds from 0 to 3600");
            else
                out = v->get<double>();
        }
    }
    void Number(const char* key, double& out) {
        if (const Json* v = Take(key)) {
            if (!v->is_number() || !std::isfinite(v->get<double>()))
                Problem(key, "must be a number");
            else
                out = v->get<double>();
        }
    }
    // Null means either that the key is missing, which is fine, or that it has the wrong type,
    // which is noted as a problem.
    const Json* Section(const char* key) {
        const Json* v = Take(key);
        if (v && !v->is_object()) {
            Problem(key, "must be an object");
            return nullptr;
        }
        return v;
    }
    void Switches(const char* key, qw::HouseAdSwitches& out) {
        if (const Json* v = Section(key)) {
            // The inner prefix carries the full path, so a bad flag in the banner section is
            // reported as "ads.banner.off".
            Reader inner(*v, Name(key), problems_);
            inner.Flag("off", out.off);
            inner.Flag("fail", out.fail);
            inner.Finish();
        }
    }
    std::string Name(const char* key) const { return prefix_ + "." + key; }
    // Every key not read is one the game does not know.
    void Finish() {
        // Call this after the last read, because a key not asked for by then counts as unknown.
        for (const auto& [key, value] : object_.items())
            if (!Read(key)) problems_.push_back("unknown field " + prefix_ + "." + key);
    }
    void Problem(const char* key, const std::string& what) { problems_.push_back(Name(key) + " " + what); }

  private:
    const Json& object_;
    std::string prefix_;
    std::vector<std::string>& problems_;
    std::vector<std::string> read_;

    const Json* Take(const char* key) {
        // Recorded before the lookup and the type check, so a field of the wrong type is reported
        // once and not again as unknown.
        read_.emplace_back(key);
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    bool Read(std::string_view key) const {
        for (const std::string& k : read_)
            if (k == key) return true;
        return false;
    }
};

void ReadAds(const Json& ads, AdConfig& out, std::vector<std::string>& problems) {
    Reader r(ads, "ads", problems);
    r.Text("provider", out.ads.provider);
    // Text leaves the default in place when the key is absent, so that default is tested here too.
    // The fallback does not rescue the load, because the problem is already noted.
    if (!qw::IsKnownAdsProvider(out.ads.provider)) {
        r.Problem("provider", "names no provider the game knows: '" + out.ads.provider + "' (local, none)");
        out.ads.provider = "local";
    }
    // An empty unit id is refused, but leaving the key out is accepted and keeps the default.
    r.Text("bannerUnitId", out.bannerUnitId, true);
    r.Text("interstitialUnitId", out.interstitialUnitId, true);
    r.Text("rewardedVideoUnitId", out.rewardedVideoUnitId, true);
    r.Text("reelGameId", out.reelGameId, true);
    r.Flag("testMode", out.testMode);
    qw::HouseAdsOptions& house = out.ads.local;
    r.Seconds("loadDelaySeconds", house.loadDelaySeconds);
    r.Seconds("videoSeconds", house.videoSeconds);
    r.Seconds("interstitialSeconds", house.interstitialSeconds);
    r.Switches("banner", house.banner);
    r.Switches("interstitial", house.interstitial);
    r.Switches("rewardedVideo", house.rewardedVideo);
    r.Switches("reelVideo", house.reelVideo);
    // These options go into the same struct as the fields above, but their keys sit in a nested
    // object and need their own Finish.
    if (const Json* local = r.Section("local")) {
        Reader l(*local, "ads.local", problems);
        l.Text("rewardType", house.rewardType);
        l.Number("rewardAmount", house.rewardAmount);
        l.Text("reelPlacement", house.reelPlacement, true);
        l.Text("headline", house.headline);
        l.Text("message", house.message);
        l.Text("bannerText", house.bannerText);
        l.Finish();
    }
    r.Finish();
}

}  // namespace

void AdConfig::Load(const std::filesystem::path& file) {
    const Json root = qw::ReadJsonFile(file);
    AdConfig parsed;
    std::vector<std::string> problems;
    // A file without an "ads" section gives the defaults, and so does a top level that is not an
    // object; neither is a problem here.
    if (root.is_object()) {
        if (const auto it = root.find("ads"); it != root.end()) {
            if (it->is_object())
                ReadAds(*it, parsed, problems);
            else
                problems.push_back("ads must be an object");
        }
    }
    if (!problems.empty()) {
        std::string message = file.string() + ":";
        for (std::size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : " ") + problems[i];
        throw qw::ConfigError(message);
    }
    // The whole configuration is replaced, so a field left out of the file returns to its default
    // and does not keep an earlier value.
    gActive = std::move(parsed);
}

const AdConfig& AdConfig::Active() {
    return gActive;
}

// Applies none of Load's checks; the given values become active as they are.
void AdConfig::SetActive(AdConfig config) {
    gActive = std::move(config);
}
