// The message catalogue: plural forms by language, numbers as placeholders, the pseudo-language and
// the choice of language from locale names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/config_error.hpp"
#include "platform/assets/language_choice.hpp"
#include "platform/assets/message_catalog.hpp"
#include "platform/assets/pseudo_language.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

// The language doubles as the file name, which the error test relies on when it looks for de.json.
// The directory is a local, so the catalogue must have read all it needs by the time Load returns.
MessageCatalog Catalog(const std::string& json, const std::string& language) {
    TempDir dir;
    return MessageCatalog::Load(dir.Write(language + ".json", json), language);
}

// Four kinds of entry: one with plural forms, one with two placeholders and no plural, a plain
// word, and a text whose number is part of the key.
const char* kCarrots = R"({"{n} carrots!": {"one": "{n} carotte !", "other": "{n} carottes !"},
                           "{n} of {m} unlocked": "{n} sur {m} débloqués",
                           "menu": "menú", "Hopped 100 m": "cent mètres"})";

// "20 carrots!" is looked up as "{n} carrots!" with the count 20, which picks "other" and puts the
// 20 back. In "3 of 12 unlocked" the numbers become {n} and {m} in order of appearance. Texts
// without an entry come back unchanged.
TEST(MessageCatalog, NumbersInATextArePlaceholdersAndPickThePluralForm) {
    const MessageCatalog fr = Catalog(kCarrots, "fr");
    std::string scratch;
    struct Case {
        const char* source;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"0 carrots!", "0 carotte !"},  // French counts zero as one
                                           {"1 carrots!", "1 carotte !"},
                                           {"20 carrots!", "20 carottes !"},
                                           {"3 of 12 unlocked", "3 sur 12 débloqués"},
                                           {"menu", "menú"},
                                           {"Hopped 100 m", "cent mètres"},  // the whole text wins
                                           {"Hopped 200 m", "Hopped 200 m"},
                                           {"1203m", "1203m"},
                                           {"carrots!", "carrots!"}})
        EXPECT_EQ(TranslateText(fr, c.source, scratch), c.shown) << c.source;

    // German counts zero with the plural.
    const MessageCatalog de =
        Catalog(R"({"{n} carrots!": {"one": "{n} Karotte!", "other": "{n} Karotten!"}})", "de");
    EXPECT_EQ(TranslateText(de, "0 carrots!", scratch), "0 Karotten!");
    EXPECT_EQ(TranslateText(de, "1 carrots!", scratch), "1 Karotte!");
    // Lookup takes the key with its placeholder and returns the chosen form with {n} still in it;
    // TranslateText is what fills in the number.
    EXPECT_EQ(de.Lookup("{n} carrots!", 1), "{n} Karotte!");
}

TEST(MessageCatalog, ALabelThatStaysTheSameAllocatesNothing) {
    const MessageCatalog fr = Catalog(kCarrots, "fr");
    std::string scratch;
    // Room for the longest result is set aside up front, so the buffer has no reason to move. An
    // unchanged data pointer at the end shows that it was not replaced.
    scratch.reserve(256);
    const char* room = scratch.data();
    // A counted text and a plain one alternate, so going back and forth between them must not cost
    // a new buffer either.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TranslateText(fr, "20 carrots!", scratch), "20 carottes !");
        EXPECT_EQ(TranslateText(fr, "menu", scratch), "menú");
    }
    EXPECT_EQ(scratch.data(), room);
}

TEST(MessageCatalog, BrokenFilesNameTheFileAndTheText) {
    struct Case {
        const char* json;
        const char* says;
    };
    for (const Case& c :
         std::vector<Case>{{R"(["menu"])", "expected an object"},
                           {R"({"menu": 3})", "\"menu\": expected a text"},
                           {R"({"{n} carrots": {"one": "x"}})", "needs \"other\""},
                           {R"({"{n} carrots": {"few": "x", "other": "y"}})", "unknown plural form"},
                           {R"({"": "x"})", "empty source text"}}) {
        // Caught by hand because the message matters: it has to name both the file and the fault.
        // Reaching ADD_FAILURE means that a broken file was accepted.
        try {
            Catalog(c.json, "de");
            ADD_FAILURE() << c.json;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("de.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(PseudoLanguage, LengthensAndAccentsButKeepsMarkupPlaceholdersAndBreaks) {
    // The brackets go inside the surrounding tag, the vowel is doubled and accented, and letters
    // such as P and L stay as they are.
    EXPECT_EQ(PseudoText("<b>PLAY</b>"), "<b>[PLÁÁÝ]</b>");
    const std::string p = PseudoText("watch a video\n<b>+{n}</b> carrots");
    EXPECT_NE(p.find("\n<b>+{n}</b> "), std::string::npos) << p;
    EXPECT_EQ(p.front(), '[');
    EXPECT_EQ(p.back(), ']');
    // The source is 33 bytes long, so the result must exceed 33 * 13 / 10 = 42. Sizes are in
    // bytes, and an accented letter takes two in UTF-8.
    EXPECT_GT(p.size(), std::string("watch a video\n<b>+{n}</b> carrots").size() * 13 / 10);
    EXPECT_EQ(PlaceholdersOf(p), PlaceholdersOf("watch a video\n<b>+{n}</b> carrots"));
}

TEST(PseudoLanguage, ReportsEachTextWithWordsItDoesNotKnowOnce) {
    // The pseudo forms are made from the translations, not from the source texts, so "menu" yields
    // the accented "menú".
    const MessageCatalog pseudo = MessageCatalog::Pseudo(Catalog(kCarrots, "en"));
    ASSERT_TRUE(pseudo.reportsMisses());
    std::string scratch;
    EXPECT_EQ(TranslateText(pseudo, "menu", scratch), "[mééñú]");  // the pseudo form of "menú"
    // Copied into a string of its own, so the checks do not depend on what later happens to
    // scratch.
    const std::string counted(TranslateText(pseudo, "2 of 3 unlocked", scratch));
    EXPECT_EQ(counted.substr(0, 3), "[2 ") << counted;
    EXPECT_NE(counted.find(" 3 "), std::string::npos) << counted;
    EXPECT_TRUE(HasWords("stray words"));
    // Letters inside tags and placeholders do not count as words, so a text of only numbers and
    // markup has none.
    EXPECT_FALSE(HasWords("<b>+100</b>"));
    EXPECT_FALSE(HasWords("{n} / {m}"));
}

// An empty code means that no catalogue serves the locale.
struct LocaleCase {
    const char* name;
    const char* locale;
    const char* code;
};

class LanguageMatch : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageMatch, PicksTheCatalogueThatServesTheLocale) {
    const std::vector<std::string> available{"de", "en", "es", "fr", "it", "pt-BR"};
    EXPECT_EQ(MatchLanguage(GetParam().locale, available), GetParam().code);
}

// The encoding after a dot and the modifier after @ are ignored, and underscore and hyphen count
// alike. A region without its own catalogue falls back on the language: de_AT gets de, and pt-PT
// gets pt-BR.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageMatch,
    ::testing::Values(LocaleCase{"glibc", "de_DE.UTF-8", "de"}, LocaleCase{"region_elsewhere", "de_AT", "de"},
                      LocaleCase{"browser", "fr-CA", "fr"}, LocaleCase{"brazil", "pt_BR.utf8", "pt-BR"},
                      LocaleCase{"portugal", "pt-PT", "pt-BR"}, LocaleCase{"bare", "it", "it"},
                      LocaleCase{"modifier", "es_ES@euro", "es"}, LocaleCase{"c_locale", "C.UTF-8", ""},
                      LocaleCase{"posix", "POSIX", ""}, LocaleCase{"unknown", "ja_JP", ""}),
    [](const auto& info) { return ParamName(info.param.name); });

TEST(LanguageChoice, TheFirstServedPreferenceWinsElseEnglish) {
    const std::vector<std::string> available{"de", "en", "fr"};
    // The order of the preferences decides, not that of the catalogues: ja_JP is not served,
    // fr_FR.UTF-8 is, and de is never needed although it is available.
    EXPECT_EQ(ChooseLanguage({"ja_JP", "fr_FR.UTF-8", "de"}, available), "fr");
    EXPECT_EQ(ChooseLanguage({"C.UTF-8"}, available), "en");
    EXPECT_EQ(ChooseLanguage({}, available), "en");
}

}  // namespace
}  // namespace qw::test
