/*
 * Checks keys and ids by length and by an ASCII character set, and decodes strict base64, in which
 * one bad character, a space or line break included, refuses the whole text.
 */
#include "text_checks.hpp"

namespace qw::server {
namespace {

// Compares ranges instead of using the locale's isalnum, so bytes outside ASCII never pass.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool IsValidDeviceKey(std::string_view key) {
    if (key.size() < 16 || key.size() > 128) return false;
    for (char c : key) {
        if (!IsAlnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

bool IsValidAchievementId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        if (!IsAlnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Unpadded text is refused here; empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding only in the last two places of the last group.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                v[j] = 0;
                ++pad;
                continue;
            }
            // Once padding began, nothing but padding may follow: "AB=C" is refused.
            if (pad > 0) return std::nullopt;
            v[j] = Base64Value(c);
            if (v[j] < 0) return std::nullopt;
        }
        // Four 6-bit values make 24 bits, and each "=" drops one byte. "TWE=" gives 19, 22, 4, 0
        // with pad 1, so two bytes come out, "Ma".
        const unsigned bits =
            (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        out.push_back(static_cast<char>((bits >> 16) & 0xff));
        if (pad < 2) out.push_back(static_cast<char>((bits >> 8) & 0xff));
        if (pad < 1) out.push_back(static_cast<char>(bits & 0xff));
    }
    return out;
}

}  // namespace qw::server
