#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qw::app {

// The language codes there are catalogues for in a folder (its *.json files), sorted.
std::vector<std::string> AvailableLanguages(const std::filesystem::path& langDir);

// Makes the language of this launch the active catalogue: `requested` (--language or
// ?language=) if given, else the stored setting, else the system's; "pseudo" is the made-up
// language built from English. A requested code with no catalogue throws UsageError; a stored
// one that has gone falls back to the system's.
void SetUpLanguage(const std::filesystem::path& langDir, const std::optional<std::string>& requested);

// Switches to a language from the settings ("" follows the system again); false when there is
// no catalogue for it.
bool SwitchLanguage(const std::filesystem::path& langDir, const std::string& code);

}  // namespace qw::app
