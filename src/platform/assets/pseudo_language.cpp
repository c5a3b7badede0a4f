#include "platform/assets/pseudo_language.hpp"

namespace qw {

namespace {

// Accented forms every font of ours draws (Latin-1).
const char* Accented(char c) {
    switch (c) {
        case 'a':
            return "á";
        case 'e':
            return "é";
        case 'i':
            return "í";
        case 'o':
            return "ö";
        case 'u':
            return "ü";
        case 'c':
            return "ç";
        case 'n':
            return "ñ";
        case 'y':
            return "ý";
        case 'A':
            return "Á";
        case 'E':
            return "É";
        case 'I':
            return "Í";
        case 'O':
            return "Ö";
        case 'U':
            return "Ü";
        case 'C':
            return "Ç";
        case 'N':
            return "Ñ";
        case 'Y':
            return "Ý";
        default:
            return nullptr;
    }
}

bool IsVowel(char c) {
    switch (c) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
        case 'A':
        case 'E':
        case 'I':
        case 'O':
        case 'U':
            return true;
        default:
            return false;
    }
}

}  // namespace

// For example "<b>Go {n}</b>" becomes "<b>[Göö {n}]</b>".
std::string PseudoText(std::string_view text) {
    // The brackets go inside markup that wraps the whole text, so they stay on its lines.
    std::size_t lead = 0;
    while (lead < text.size() && text[lead] == '<') {
        const std::size_t close = text.find('>', lead);
        if (close == std::string_view::npos) break;
        lead = close + 1;
    }
    std::size_t trail = text.size();
    while (trail > lead && text[trail - 1] == '>') {
        const std::size_t open = text.rfind('<', trail - 1);
        // A '>' whose '<' lies before the lead belongs to no closing tag: in "<b>a>" the last
        // character stays inside the brackets.
        if (open == std::string_view::npos || open < lead) break;
        trail = open;
    }
    std::string out(text.substr(0, lead));
    out.reserve(text.size() * 2 + 2);
    out.push_back('[');
    for (std::size_t i = lead; i < trail; ++i) {
        const char c = text[i];
        // Markup and placeholders go through untouched.
        if (c == '<' || c == '{') {
            const std::size_t close = text.find(c == '<' ? '>' : '}', i);
            // Without a closing mark the character is plain text and is copied like any other.
            if (close != std::string_view::npos) {
                out.append(text.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        const char* accented = Accented(c);
        if (accented)
            out.append(accented);
        else
            out.push_back(c);
        // Appends the accented form a second time; a vowel without a case in Accented would pass
        // null here.
        if (IsVowel(c)) out.append(accented);
    }
    out.push_back(']');
    out.append(text.substr(trail));
    return out;
}

}  // namespace qw
