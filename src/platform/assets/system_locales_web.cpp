/*
 * Asks the browser for its languages through a script and cuts the answer at the commas, keeping
 * the order; empty pieces are dropped, so a page that names no language gives an empty list.
 */
#include <emscripten.h>

#include <string_view>

#include "platform/assets/language_choice.hpp"

namespace qw {

std::vector<std::string> SystemLocales() {
    // The page's languages, most wanted first, joined by commas.
    const char* joined = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "
        "''])"
        ".join(',')");
    std::vector<std::string> out;
    std::string_view rest = joined ? joined : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (comma != 0) out.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace qw
