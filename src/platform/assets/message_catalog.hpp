#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qw {

// Plural forms a message may have; which one a count takes is the language's rule.
enum class PluralForm { One, Other };

// A language's translations of the texts the game draws, keyed by the source (English) text.
// A file maps each source text to its translation, or, for a text with a count in it, to
// {"one": ..., "other": ...}. Texts the file does not know are drawn as they are (numbers,
// names). Lookups take a view and allocate nothing.
class MessageCatalog {
  public:
    struct Entry {
        std::string one;    // the singular form; empty when the text has no count
        std::string other;  // the translation, or the plural form
    };

    MessageCatalog() = default;
    // The identity of English, or a language's file. Throws ConfigError naming the file and the key.
    static MessageCatalog Load(const std::filesystem::path& file, std::string language);
    // A made-up language from a source catalogue: every text longer and accented, so a test or a
    // look shows texts that escape the catalogue and labels too small for translations.
    static MessageCatalog Pseudo(const MessageCatalog& source);

    const std::string& language() const { return language_; }
    // The translation of a source text, or the text itself.
    std::string_view Lookup(std::string_view source) const;
    // The form of a counted text for `count`; the text itself when unknown.
    std::string_view Lookup(std::string_view source, long long count) const;
    bool Has(std::string_view source) const { return entries_.find(source) != entries_.end(); }
    const Entry* Find(std::string_view source) const;
    PluralForm FormOf(long long count) const;

    // A catalogue that reports misses writes each drawn text with words in it that it does not
    // know to the log, once: the pseudo-language does, so a run shows what escaped translation.
    bool reportsMisses() const { return reportsMisses_; }
    void ReportMiss(std::string_view source) const;

    // Every source text, in no particular order.
    std::vector<std::string_view> Keys() const;
    std::size_t size() const { return entries_.size(); }

    // The catalogue every drawn text goes through; English (no translations) until set. The
    // generation changes with every SetActive, so a label that keeps a fitted size knows to redo it.
    static const MessageCatalog& Active();
    static void SetActive(MessageCatalog catalog);
    static std::uint32_t Generation();

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string language_ = "en";
    bool reportsMisses_ = false;
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> missed_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

// Puts numbers into a text: "{n}" (and any "{name}") is replaced by the argument of that name.
// Placeholders without an argument stay as they are.
struct MessageArg {
    std::string_view name;
    long long value;
};
std::string FormatMessage(std::string_view text, std::initializer_list<MessageArg> args);

// Whether a text has words in it, markup and placeholders aside (numbers alone are not translated).
bool HasWords(std::string_view text);

// The placeholder names of a text, sorted: a translation must carry the same ones.
std::vector<std::string> PlaceholdersOf(std::string_view text);

// The text a label shows for its source text in a catalogue. A text the catalogue knows is
// looked up as it is; one with numbers in it ("10 carrots!", "3 of 12 unlocked") is looked up
// with its numbers as placeholders ("{n} carrots!", "{n} of {m} unlocked"), takes the plural form
// of its first number and gets its numbers back, written into `scratch`. The source stays what
// the game keeps and dumps; only the drawing is translated.
std::string_view TranslateText(const MessageCatalog& catalog, std::string_view source, std::string& scratch);

// The placeholder form of a text with numbers (its digit runs as {n}, {m}, {k}, ...) and the
// numbers; false when it has none or too many.
struct NumberPattern {
    static constexpr std::size_t kMaxNumbers = 4;
    long long numbers[kMaxNumbers] = {};
    std::size_t count = 0;
};
bool PatternOf(std::string_view text, std::string& pattern, NumberPattern& numbers);

}  // namespace qw
