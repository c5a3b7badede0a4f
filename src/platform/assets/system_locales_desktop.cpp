#include <cstdlib>
#include <string_view>

#include "platform/assets/language_choice.hpp"

namespace qw {

std::vector<std::string> SystemLocales() {
    std::vector<std::string> out;
    // LANGUAGE is a list of choices, honoured by gettext only when a locale is set at all.
    const char* lcAll = std::getenv("LC_ALL");
    const char* lcMessages = std::getenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    const auto set = [](const char* v) { return v && *v; };
    if (const char* list = std::getenv("LANGUAGE");
        set(list) && (set(lcAll) || set(lcMessages) || set(lang))) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (colon != 0) out.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // The first of these that is set decides, as for setlocale.
    for (const char* v : {lcAll, lcMessages, lang})
        if (set(v)) {
            out.emplace_back(v);
            break;
        }
    return out;
}

}  // namespace qw
