/*
 * Reads UTF-8 one code point at a time and tests each against a small set of allowed characters.
 * The validator refuses the whole string at the first failure, while the cleaner skips what fails
 * and goes on. Both use the same decoder and character test, and nothing is kept between calls.
 */
#include "platform/core/display_name.hpp"

#include <cstdint>

namespace qw {
namespace {

bool IsNameCharacter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == ' ' || c == '-' || c == '_' || c == '.') return true;
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

// The code point at text[at], and how many bytes it takes; 0 bytes for anything that is not
// well-formed UTF-8 (an overlong form, a surrogate, a cut sequence).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, c = lead & 0x07;
    else
        return {0, 0};
    // Has to come before the loop, which would otherwise read past the end of a cut sequence.
    if (at + length > text.size()) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the least code point that needs that many bytes. The bytes C0 80 decode
    // to 0, below 0x80, and are refused.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

}  // namespace

bool IsValidDisplayName(std::string_view utf8) {
    if (utf8.empty() || utf8.front() == ' ' || utf8.back() == ' ') return false;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = Decode(utf8, at);
        if (length == 0 || !IsNameCharacter(c) || ++characters > kDisplayNameMaxCharacters) return false;
        at += length;
    }
    return true;
}

std::string CleanDisplayName(std::string_view utf8) {
    std::string name;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size() && characters < kDisplayNameMaxCharacters;) {
        const auto [c, length] = Decode(utf8, at);
        // Skips a single byte so that decoding can pick up again at the next one: C3 41 loses C3
        // and keeps the letter A.
        if (length == 0) {
            ++at;
            continue;
        }
        // Leading spaces are dropped without counting towards the limit.
        if (IsNameCharacter(c) && !(c == ' ' && name.empty())) {
            name.append(utf8.substr(at, length));
            ++characters;
        }
        at += length;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.empty() ? "Player" : name;
}

}  // namespace qw
