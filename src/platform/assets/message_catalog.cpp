/*
 * Loads translations keyed by source text and turns drawn texts into the active language.
 * TranslateText first looks for the exact text, then swaps its numbers for placeholders through
 * PatternOf, finds that pattern, picks a plural form and writes the numbers back. One catalogue is
 * active for the whole process, and SetActive replaces its contents and raises the generation.
 * Lookups hand out views into the catalogue or the caller's own text, so neither may go away while
 * a result is in use.
 */
#include "platform/assets/message_catalog.hpp"

#include <algorithm>
#include <charconv>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/assets/pseudo_language.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

MessageCatalog& ActiveSlot() {
    static MessageCatalog active;
    return active;
}

std::uint32_t g_generation = 0;

// Names go by position: the first number in a text is {n}, the second {m}. PatternOf writes them
// and TranslateText reads them back, and the keys in language files use them too, so changing the
// order breaks those keys.
constexpr const char* kNumberNames[NumberPattern::kMaxNumbers] = {"n", "m", "k", "j"};

// `form` is null for a plain translation and otherwise names the plural form, which only serves
// the error message.
std::string Text(const nlohmann::json& j, const std::filesystem::path& file, const std::string& key,
                 const char* form) {
    if (!j.is_string())
        throw ConfigError(file.string() + ": \"" + key + "\"" + (form ? std::string(".") + form : "") +
                          ": expected a text, got " + ShortJson(j));
    return j.get<std::string>();
}

}  // namespace

// The whole file is checked while it is loaded, and the first bad entry throws, so a half-filled
// catalogue does not get out. Keys of a JSON object are unique, so emplace does not meet one
// twice.
MessageCatalog MessageCatalog::Load(const std::filesystem::path& file, std::string language) {
    const nlohmann::json j = ReadJsonFile(file);
    if (!j.is_object()) throw ConfigError(file.string() + ": expected an object of source texts");
    MessageCatalog c;
    c.language_ = std::move(language);
    for (const auto& [key, value] : j.items()) {
        if (key.empty()) throw ConfigError(file.string() + ": an empty source text");
        Entry e;
        if (value.is_object()) {
            for (const auto& [form, text] : value.items())
                if (form != "one" && form != "other")
                    throw ConfigError(file.string() + ": \"" + key + "\": unknown plural form \"" + form +
                                      "\" (one, other)");
            // "other" is required because FormOf can answer Other in any language, while a missing
            // "one" can be filled from it below.
            if (!value.contains("other"))
                throw ConfigError(file.string() + ": \"" + key + "\": a counted text needs \"other\"");
            e.other = Text(value["other"], file, key, "other");
            e.one = value.contains("one") ? Text(value["one"], file, key, "one") : e.other;
        } else {
            e.other = Text(value, file, key, nullptr);
        }
        c.entries_.emplace(key, std::move(e));
    }
    return c;
}

// Keys stay the plain source texts, so lookups work as in a real language. An empty `one` is kept
// empty because the lookups read that as having no singular and use `other`.
MessageCatalog MessageCatalog::Pseudo(const MessageCatalog& source) {
    MessageCatalog c;
    c.language_ = "pseudo";
    c.reportsMisses_ = true;
    for (const auto& [key, e] : source.entries_)
        c.entries_.emplace(key,
                           Entry{e.one.empty() ? std::string() : PseudoText(e.one), PseudoText(e.other)});
    return c;
}

// The pointer leads into the map and holds until this catalogue is assigned to or destroyed. The
// transparent hash lets a view be looked up without building a string.
const MessageCatalog::Entry* MessageCatalog::Find(std::string_view source) const {
    const auto it = entries_.find(source);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string_view MessageCatalog::Lookup(std::string_view source) const {
    const Entry* e = Find(source);
    return e ? std::string_view(e->other) : source;
}

std::string_view MessageCatalog::Lookup(std::string_view source, long long count) const {
    const Entry* e = Find(source);
    if (!e) return source;
    return FormOf(count) == PluralForm::One && !e->one.empty() ? std::string_view(e->one)
                                                               : std::string_view(e->other);
}

// Goes by the start of the language code, so "pt-BR" follows the rule for "pt". A count of 0 is
// One in French but Other in German; -1 is Other in both.
PluralForm MessageCatalog::FormOf(long long count) const {
    // French and Portuguese count zero with one; our other languages only one itself.
    const std::string_view lang = language_;
    const bool zeroIsOne = lang.starts_with("fr") || lang.starts_with("pt");
    if (count == 1 || (zeroIsOne && count == 0)) return PluralForm::One;
    return PluralForm::Other;
}

// The views point at the map's own keys and are good only as long as the catalogue's entries are.
std::vector<std::string_view> MessageCatalog::Keys() const {
    std::vector<std::string_view> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, e] : entries_) keys.emplace_back(key);
    return keys;
}

// The set of reported texts is mutable so that drawing through a const catalogue can add to it.
// Looking first with the view keeps a text drawn again and again from allocating a string each
// time.
void MessageCatalog::ReportMiss(std::string_view source) const {
    if (missed_.find(source) != missed_.end()) return;
    missed_.emplace(source);
    Debug::LogError("untranslated text: \"" + std::string(source) + "\"");
}

// Only ASCII letters count as words. A tag or placeholder is skipped as a whole, so "<b>{n}</b>
// 12" has none; a '<' or '{' that is not closed is passed over as an ordinary character, and the
// scan goes on behind it.
bool HasWords(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '{') {
            const std::size_t close = text.find(c == '<' ? '>' : '}', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    }
    return false;
}

const MessageCatalog& MessageCatalog::Active() {
    return ActiveSlot();
}

// The active object itself stays, so references from Active remain good and show the new
// catalogue. Entries and views taken from it before the call do not survive.
void MessageCatalog::SetActive(MessageCatalog catalog) {
    ActiveSlot() = std::move(catalog);
    ++g_generation;
}

std::uint32_t MessageCatalog::Generation() {
    return g_generation;
}

// Inserted numbers are not scanned again, since the loop moves on behind each closing brace. With
// n = 3 and m = 12, "{n} of {m}" becomes "3 of 12". At an unclosed brace the loop ends and the
// rest is copied as it stands.
std::string FormatMessage(std::string_view text, std::initializer_list<MessageArg> args) {
    std::string out;
    out.reserve(text.size() + 8);
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(0, open));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto arg =
            std::find_if(args.begin(), args.end(), [&](const MessageArg& a) { return a.name == name; });
        if (arg == args.end())
            out.append(text.substr(open, close - open + 1));
        else
            out.append(std::to_string(arg->value));
        text.remove_prefix(close + 1);
    }
    out.append(text);
    return out;
}

// A repeated name is listed as often as it occurs, so comparing two lists also compares the
// counts. Sorting lets a translation put its placeholders in another order.
std::vector<std::string> PlaceholdersOf(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "3 of 12 unlocked" gives "{n} of {m} unlocked" with 3 and 12. Only digits form a number: "-5"
// becomes "-{n}" and "1.5" becomes "{n}.{m}". A fifth number, or one too big for long long,
// returns false with both outputs partly filled, so they must not be used then.
bool PatternOf(std::string_view text, std::string& pattern, NumberPattern& numbers) {
    pattern.clear();
    numbers.count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            pattern.push_back(c);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (numbers.count == NumberPattern::kMaxNumbers) return false;
        long long v = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, v);
        if (ec != std::errc()) return false;
        numbers.numbers[numbers.count] = v;
        pattern.push_back('{');
        pattern.append(kNumberNames[numbers.count]);
        pattern.push_back('}');
        ++numbers.count;
        i = end;
    }
    return numbers.count > 0;
}

// `source` must not point into `scratch`, which is cleared while `source` is still being read. The
// result may view the catalogue, `source` or `scratch`; in the last case it holds until `scratch`
// is next changed. For example, "10 carrots!" is looked up as "{n} carrots!", and a translation
// "{n} Karotten!" comes back as "10 Karotten!".
std::string_view TranslateText(const MessageCatalog& catalog, std::string_view source, std::string& scratch) {
    if (const MessageCatalog::Entry* e = catalog.Find(source)) return e->other;
    // Reports the text as drawn, not its pattern, and leaves out texts without words, such as a
    // bare score.
    const auto missed = [&] {
        if (catalog.reportsMisses() && HasWords(source)) catalog.ReportMiss(source);
        return source;
    };
    // Only texts with numbers in them go on; most that reach here are numbers alone.
    if (source.find_first_of("0123456789") == std::string_view::npos) return missed();
    NumberPattern numbers;
    std::string& pattern = scratch;
    if (!PatternOf(source, pattern, numbers)) return missed();
    const MessageCatalog::Entry* e = catalog.Find(pattern);
    if (!e) return missed();
    // The first number decides alone: "1 of 3 keys" takes the singular. The form lives in the
    // catalogue, so clearing `scratch` below does not touch it.
    const std::string& form =
        catalog.FormOf(numbers.numbers[0]) == PluralForm::One && !e->one.empty() ? e->one : e->other;
    // Written over the pattern, which is not needed any more; its room is kept between frames.
    scratch.clear();
    std::string_view rest = form;
    while (!rest.empty()) {
        const std::size_t open = rest.find('{');
        const std::size_t close = open == std::string_view::npos ? open : rest.find('}', open);
        if (close == std::string_view::npos) break;
        scratch.append(rest.substr(0, open));
        const std::string_view name = rest.substr(open + 1, close - open - 1);
        // kMaxNumbers stands for "no such number", as valid indexes end below it. A translation
        // with {m} for a text with one number keeps "{m}" as written.
        std::size_t which = NumberPattern::kMaxNumbers;
        for (std::size_t k = 0; k < numbers.count; ++k)
            if (name == kNumberNames[k]) which = k;
        if (which == NumberPattern::kMaxNumbers) {
            scratch.append(rest.substr(open, close - open + 1));
        } else {
            // The longest long long takes 20 characters with its sign, so to_chars cannot run out
            // of room. It writes no terminator, hence the append up to `end`.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, numbers.numbers[which]).ptr;
            scratch.append(digits, end);
        }
        rest.remove_prefix(close + 1);
    }
    scratch.append(rest);
    return scratch;
}

}  // namespace qw
