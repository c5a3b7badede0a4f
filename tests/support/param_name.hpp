#pragma once
// Names for the cases of a parameterised test, made from the case's own words so that ctest lists
// "Table/NoteNames.MapToEqualTemperament/F_sharp_4" rather than the bytes of the parameter.
#include <sstream>
#include <string>
#include <string_view>

namespace qw::test {

// Letters and digits stay; '#' and '-' become words; anything else separates words with one '_'.
inline std::string ParamName(std::string_view text) {
    std::string name;
    auto word = [&name](std::string_view w) {
        if (!name.empty() && name.back() != '_') name += '_';
        name += w;
        name += '_';
    };
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
        } else if (c == '#') {
            word("sharp");
        } else if (c == '-') {
            word("minus");
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// "0.85" -> "0_85", "-2.5" -> "minus_2_5".
template <class Number>
std::string NumberName(Number value) {
    std::ostringstream text;
    text << value;
    return ParamName(text.str());
}

}  // namespace qw::test
