/*
 * Scans marked-up text once, copying ordinary bytes to the plain output and turning accepted tags
 * into style changes. ReadTag recognises a tag's form, while ParseRichText decides whether it is
 * acceptable at that point and keeps a stack of the styles to go back to. Spans index the plain
 * text, not the source: "a<b>b</b>" gives "ab" with [0,1) in the base style and [1,2) in bold.
 */
#include "platform/ui/rich_text.hpp"

#include <array>
#include <charconv>

namespace qw {

namespace {

enum class Kind { Bold, Italic, Colour, Size };

bool HexByte(std::string_view s, float& out) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // Parsing must use up the whole string, so "f" followed by a non-hex character fails instead
    // of passing as 15. "80" is 128, which becomes about 0.502.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
}

bool ParseColour(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    Color c;
    if (!HexByte(s.substr(1, 2), c.r) || !HexByte(s.substr(3, 2), c.g) || !HexByte(s.substr(5, 2), c.b))
        return false;
    if (s.size() == 9 && !HexByte(s.substr(7, 2), c.a)) return false;
    // Written only once all the parts have parsed, so a failed parse leaves the caller's colour as
    // it was.
    out = c;
    return true;
}

// Reads one tag at the start of `s` ("<b>", "</size>"); false when it is not one.
bool ReadTag(std::string_view s, std::size_t& length, Kind& kind, bool& closing, std::string_view& value) {
    // The first '>' ends the tag: "<size=30>" gives the body "size=30", the name "size", the value
    // "30" and a length of 9.
    const std::size_t close = s.find('>');
    if (s.empty() || s[0] != '<' || close == std::string_view::npos) return false;
    std::string_view body = s.substr(1, close - 1);
    closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    if (closing && eq != std::string_view::npos) return false;
    if (name == "b" && value.empty()) {
        kind = Kind::Bold;
    } else if (name == "i" && value.empty()) {
        kind = Kind::Italic;
    } else if (name == "color" && (closing || !value.empty())) {
        kind = Kind::Colour;
    } else if (name == "size" && (closing || !value.empty())) {
        kind = Kind::Size;
    } else {
        return false;
    }
    length = close + 1;
    return true;
}

}  // namespace

void ParseRichText(std::string_view source, const TextStyle& base, std::string& plain,
                   std::vector<TextSpan>& spans) {
    plain.clear();
    spans.clear();
    struct Open {
        Kind kind;
        TextStyle before;
    };
    std::array<Open, 16> stack{};
    std::size_t depth = 0;
    TextStyle style = base;
    std::size_t spanStart = 0;
    // Ends the current span at the end of the plain text. Tags with no text between them add no
    // empty span.
    auto cut = [&] {
        if (plain.size() > spanStart) spans.push_back({spanStart, plain.size(), style});
        spanStart = plain.size();
    };

    for (std::size_t i = 0; i < source.size();) {
        std::size_t length = 0;
        Kind kind{};
        bool closing = false;
        std::string_view value;
        if (source[i] == '<' && ReadTag(source.substr(i), length, kind, closing, value)) {
            TextStyle next = style;
            bool ok = true;
            if (closing) {
                // Tags must close in reverse order of opening. In "<b><i>x</b>" the top of the
                // stack is Italic, so "</b>" is shown as text and italic stays on.
                ok = depth > 0 && stack[depth - 1].kind == kind;
                if (ok) next = stack[depth - 1].before;
            } else if (depth == stack.size()) {
                // With 16 tags open, a further opening tag is shown as written rather than
                // overrunning the stack.
                ok = false;
            } else if (kind == Kind::Bold) {
                next.bold = true;
            } else if (kind == Kind::Italic) {
                next.italic = true;
            } else if (kind == Kind::Colour) {
                Color c;
                ok = ParseColour(value, c);
                // A tag alpha of 0.5 over a base alpha of 0.5 gives 0.25, so fading the base also
                // fades coloured parts.
                next.color = {c.r, c.g, c.b, c.a * base.color.a};
            } else {
                int n = 0;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                ok = ec == std::errc() && p == value.data() + value.size() && n > 0;
                next.size = n;
            }
            if (ok) {
                // The text so far must be cut off before the style changes, or it would take the
                // new tag's style.
                cut();
                if (closing)
                    --depth;
                else
                    stack[depth++] = {kind, style};
                style = next;
                i += length;
                continue;
            }
        }
        plain.push_back(source[i]);
        ++i;
    }
    cut();
}

}  // namespace qw
