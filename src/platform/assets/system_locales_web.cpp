#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "platform/assets/language_choice.hpp"

namespace {

// The page's languages, most wanted first, joined by commas.
EM_JS(char*, qw_page_languages, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ''];
    return stringToNewUTF8(list.join(','));
});

}  // namespace

namespace qw {

std::vector<std::string> SystemLocales() {
    std::vector<std::string> out;
    char* joined = qw_page_languages();
    if (!joined) return out;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (comma != 0) out.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    std::free(joined);
    return out;
}

}  // namespace qw
