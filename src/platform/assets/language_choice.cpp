/*
 * Picks a catalogue code for the user's locale names. Split reduces a name to a lower-case
 * language and region, MatchLanguage compares those parts in passes from exact to loose, and
 * ChooseLanguage runs it over the wanted locales in order.
 */
#include "platform/assets/language_choice.hpp"

#include <algorithm>
#include <cctype>

namespace qw {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "de_DE.UTF-8@euro" -> ("de", "de"), "pt-BR" -> ("pt", "br").
std::pair<std::string, std::string> Split(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t sep = locale.find_first_of("_-");
    if (sep == std::string_view::npos) return {Lower(locale), ""};
    return {Lower(locale.substr(0, sep)), Lower(locale.substr(sep + 1))};
}

}  // namespace

// Returns the code as `available` spells it. With "pt" and "pt_BR" on offer, "pt-BR" gets "pt_BR"
// even though "pt" comes first, because each pass covers the whole list before a looser one
// starts. "C.UTF-8" splits to "c" and names no language.
std::string MatchLanguage(std::string_view locale, const std::vector<std::string>& available) {
    const auto [lang, region] = Split(locale);
    if (lang.empty() || lang == "c" || lang == "posix") return "";
    for (const std::string& code : available) {
        const auto [l, r] = Split(code);
        if (l == lang && r == region) return code;
    }
    for (const std::string& code : available) {
        const auto [l, r] = Split(code);
        if (l == lang && r.empty()) return code;
    }
    for (const std::string& code : available)
        if (Split(code).first == lang) return code;
    return "";
}

// The order of wishes outweighs closeness: "de-AT" before "fr" gives "de" when both "de" and "fr"
// are available. "en" comes back even if `available` does not list it.
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
    for (const std::string& locale : preferred) {
        std::string code = MatchLanguage(locale, available);
        if (!code.empty()) return code;
    }
    return "en";
}

}  // namespace qw
