/*
 * Turns a label into styled runs that view the label's own characters, so that text must outlive
 * them. ParseRichText scans for tags, keeps the open styles in a Styles value and hands the plain
 * text between tags to AddText, which splits it at line breaks. A tag that Styles::Apply refuses
 * stays in the plain text.
 */
#include "platform/render/rich_text.hpp"

#include <array>
#include <charconv>

namespace qw {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Style stacks are small and fixed: deeper nesting than this is shown as text.
constexpr std::size_t kDepth = 16;

template <class T>
struct Stack {
    std::array<T, kDepth> items{};
    std::size_t count = 0;
    bool Push(T v) {
        // A full stack refuses the push, so Apply fails and the tag is shown as written.
        if (count == kDepth) return false;
        items[count++] = v;
        return true;
    }
    bool Pop() {
        if (count == 0) return false;
        --count;
        return true;
    }
    const T* top() const { return count ? &items[count - 1] : nullptr; }
};

struct Styles {
    // A count, so text in nested bold tags stays bold until the outermost one closes.
    int bold = 0;
    Stack<Color> colors;
    Stack<int> sizes;

    TextRun Run(std::string_view text) const {
        TextRun r;
        r.text = text;
        r.bold = bold > 0;
        if (const Color* c = colors.top()) {
            r.hasColor = true;
            r.color = *c;
        }
        if (const int* s = sizes.top()) r.size = *s;
        return r;
    }

    // Applies a tag (the text between '<' and '>'); false when it is not one we know.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/color") return colors.Pop();
        if (tag == "/size") return sizes.Pop();
        if (tag.starts_with("color=")) {
            Color c;
            return ParseHexColor(tag.substr(6), c) && colors.Push(c);
        }
        if (tag.starts_with("size=")) {
            const std::string_view n = tag.substr(5);
            int v = 0;
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
            // The whole value must be a number from 1 to 1000: "24" passes, while "24px" leaves
            // end short of the last character and is refused.
            if (ec != std::errc() || end != n.data() + n.size() || v <= 0 || v > 1000) return false;
            return sizes.Push(v);
        }
        return false;
    }
};

void AddText(const Styles& s, std::string_view text, std::vector<TextRun>& out) {
    // "a\n\nb" gives a, break, break, b: an empty line adds no text run, only its break.
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        if (!line.empty()) {
            // Neighbouring text of the same style joins up (a broken tag shown as text).
            TextRun r = s.Run(line);
            // The last test asks that the two pieces touch in memory, because joining only
            // lengthens the view and copies nothing.
            if (!out.empty() && !out.back().lineBreak && out.back().bold == r.bold &&
                out.back().hasColor == r.hasColor && out.back().color == r.color &&
                out.back().size == r.size && out.back().text.data() + out.back().text.size() == line.data()) {
                out.back().text =
                    std::string_view(out.back().text.data(), out.back().text.size() + line.size());
            } else {
                out.push_back(r);
            }
        }
        if (nl == std::string_view::npos) break;
        TextRun br;
        br.lineBreak = true;
        out.push_back(br);
        text.remove_prefix(nl + 1);
    }
}

}  // namespace

// Writes out only on success. "#ff8000" gives 255, 128 and 0, each over 255, with alpha left at 1.
bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return false;
    std::array<float, 4> ch{1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]), lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void ParseRichText(std::string_view text, bool rich, std::vector<TextRun>& out) {
    out.clear();
    Styles s;
    if (!rich) {
        AddText(s, text, out);
        return;
    }
    std::size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i + 1);
        // With no '>' left, no later '<' can open a tag either; the rest goes out as text after
        // the loop.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::string_view before = text.substr(plainStart, i - plainStart);
        // The tag is tried on a copy, since the text before it must still go out in the old style.
        Styles next = s;
        // In "a < b <b>" the first '<' finds the '>' of the later tag; the '<' between them rules
        // it out, and the scan moves on to the real one.
        if (tag.find('<') == std::string_view::npos && next.Apply(tag)) {
            AddText(s, before, out);
            s = next;
            plainStart = close + 1;
            i = close + 1;
        } else {
            ++i;  // not a tag: the '<' is text
        }
    }
    AddText(s, text.substr(plainStart), out);
}

}  // namespace qw
