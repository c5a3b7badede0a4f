#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// The language code of the game's catalogues that best serves a locale name as systems and
// browsers write them ("de_DE.UTF-8", "pt-BR", "fr"): the exact region first, then the language
// alone, then the first catalogue of that language. Empty when none serves it.
std::string MatchLanguage(std::string_view locale, const std::vector<std::string>& available);

// The locale names the system prefers, most wanted first: on the desktop LANGUAGE (a colon
// list), LC_ALL, LC_MESSAGES and LANG; in the browser the page's languages.
std::vector<std::string> SystemLocales();

// The first of `preferred` that a catalogue serves, or "en".
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

}  // namespace qw
