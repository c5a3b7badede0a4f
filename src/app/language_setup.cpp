/*
 * Picks one message catalogue from a folder and makes it the active one. Launch and later switches
 * take the same path: list the folder, settle on a code, check it against the list, load, set
 * active. The folder is listed afresh on each call, so no list is kept between them. They differ
 * when a code has no catalogue: launch throws for a requested one and falls back to the system's
 * for a stored one, while a switch returns false.
 */
#include "app/language_setup.hpp"

#include <algorithm>

#include "platform/assets/language_choice.hpp"
#include "platform/assets/message_catalog.hpp"
#include "platform/automation/usage_error.hpp"
#include "profile/settings_keys.hpp"

namespace qw::app {

namespace {

constexpr const char* kPseudo = "pseudo";

MessageCatalog LoadLanguage(const std::filesystem::path& langDir, const std::string& code) {
    if (code == kPseudo) return MessageCatalog::Pseudo(MessageCatalog::Load(langDir / "en.json", "en"));
    return MessageCatalog::Load(langDir / (code + ".json"), code);
}

// The made-up language passes without being in the list, though loading it still reads en.json.
bool Serves(const std::vector<std::string>& available, const std::string& code) {
    return code == kPseudo || std::find(available.begin(), available.end(), code) != available.end();
}

std::string SystemLanguage(const std::vector<std::string>& available) {
    return ChooseLanguage(SystemLocales(), available);
}

}  // namespace

std::vector<std::string> AvailableLanguages(const std::filesystem::path& langDir) {
    std::vector<std::string> codes;
    std::error_code ec;
    // With ec passed, a folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(langDir, ec))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

void SetUpLanguage(const std::filesystem::path& langDir, const std::optional<std::string>& requested) {
    const std::vector<std::string> available = AvailableLanguages(langDir);
    // An asset folder without catalogues (a test's) plays in the source texts.
    if (available.empty() && !requested) return;
    std::string code;
    if (requested) {
        if (!Serves(available, *requested)) {
            std::string list;
            // Each code brings its own comma, so de and en end up as "de, en, pseudo" in the
            // message.
            for (const std::string& c : available) list += c + ", ";
            throw UsageError("--language: no catalogue for \"" + *requested + "\" (" + list + kPseudo + ")");
        }
        code = *requested;
    } else {
        code = SettingsKeys::Language();
        if (code.empty() || !Serves(available, code)) code = SystemLanguage(available);
    }
    MessageCatalog::SetActive(LoadLanguage(langDir, code));
}

bool SwitchLanguage(const std::filesystem::path& langDir, const std::string& code) {
    const std::vector<std::string> available = AvailableLanguages(langDir);
    const std::string chosen = code.empty() ? SystemLanguage(available) : code;
    // Checked before loading, so a refused code leaves the active catalogue as it was.
    if (!Serves(available, chosen)) return false;
    MessageCatalog::SetActive(LoadLanguage(langDir, chosen));
    return true;
}

}  // namespace qw::app
