#pragma once
#include <string>
#include <string_view>

namespace qw {

// A text made longer (vowels doubled) and accented, in brackets, with its markup ("<b>",
// "<color=#fff>") and placeholders ("{n}") and line breaks kept: it shows at a glance a text
// that escaped translation and a label that has no room for a longer language.
std::string PseudoText(std::string_view text);

}  // namespace qw
