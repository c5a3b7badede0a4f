/*
 * Checks in which order FindAssets tries the asset folders, and the error it gives when none will
 * do. The tests create real folders under a temporary directory with Make, describe the candidates
 * with Places, and compare the root and fallback found or the message caught by Error. All paths
 * go through Dir and so depend on base_, which has to be set before folders are made or places
 * built.
 */
#include "app/asset_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/config_error.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as an install is (bin/, share/quarnwick/), a folder beside the binary, a source
// tree and two folders a player may name; each case makes some of them exist.
class AssetSearch : public ::testing::Test {
  protected:
    fs::path Dir(const std::string& name) const { return base_ / name; }
    void Make(const std::string& name) const { fs::create_directories(Dir(name)); }

    // The named and environment folders are filled in whether or not they exist, which is up to
    // Make. The installed folder and bin/assets are not passed: the search has to reach both from
    // exeDir.
    app::AssetPlaces Places(bool flag, bool environment) const {
        app::AssetPlaces p;
        if (flag) p.flag = Dir("named");
        if (environment) p.environment = Dir("from_env").string();
        p.exeDir = Dir("bin");
        p.sourceAssets = Dir("src/assets");
        return p;
    }

    // Gives an empty string when the search succeeds, so comparing with an expected message fails
    // then too. Exceptions of other types pass through and fail the test.
    std::string Error(const app::AssetPlaces& p) const {
        try {
            app::FindAssets(p);
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }

    // Has to be declared before base_, whose initialiser calls temp_.path(): members are built in
    // the order of declaration.
    TempDir temp_;
    fs::path base_ = temp_.path();
};

TEST_F(AssetSearch, TakesTheFirstFolderThatExistsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        bool flag, environment;
        std::string root, fallback;
    };
    // Folders besides the winner are there to be passed over. In the second case bin/assets and
    // src/assets both exist, and the first has to be the fallback; a root found without a flag or
    // variable has none.
    const Case cases[] = {
        {"--assets first, leaning on the installed folder",
         {"named", "from_env", "share/quarnwick", "src/assets"},
         true,
         true,
         "named",
         "share/quarnwick"},
        {"the environment next",
         {"from_env", "bin/assets", "src/assets"},
         false,
         true,
         "from_env",
         "bin/assets"},
        {"installed beats beside and source",
         {"share/quarnwick", "bin/assets", "src/assets"},
         false,
         false,
         "share/quarnwick",
         ""},
        {"beside the binary", {"bin/assets", "src/assets"}, false, false, "bin/assets", ""},
        {"the source tree last", {"src/assets"}, false, false, "src/assets", ""},
        {"a named folder without any of the game's own", {"named"}, true, false, "named", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, 0, 1, 2 and so on, so that what an earlier one
        // created cannot be found by a later one.
        base_ = temp_.path() / std::to_string(n++);
        for (const auto& d : c.existing) Make(d);
        const auto found = app::FindAssets(Places(c.flag, c.environment));
        EXPECT_EQ(found.root, Dir(c.root));
        // An empty name is handled apart because Dir("") would give base_ with a trailing
        // separator, not an empty path.
        EXPECT_EQ(found.fallback, c.fallback.empty() ? fs::path() : Dir(c.fallback));
    }
}

TEST_F(AssetSearch, NothingFoundNamesEveryPlaceLookedIn) {
    const std::string error = Error(Places(false, false));
    // No folder is made, and the whole message is compared, which fixes the order of the places
    // and the note on the source tree.
    EXPECT_EQ(error, "no asset folder found; looked in " + Dir("share/quarnwick").string() + ", " +
                         Dir("bin/assets").string() + ", " + Dir("src/assets").string() + " (source tree)");
}

TEST_F(AssetSearch, AMissingNamedFolderIsNotReplacedByAnother) {
    // A search that fell through to this folder would succeed, and Error would return an empty
    // string.
    Make("share/quarnwick");
    // With both given, only the --assets folder is listed: the flag keeps the environment from
    // being tried at all.
    EXPECT_EQ(Error(Places(true, true)),
              "no asset folder found; looked in " + Dir("named").string() + " (--assets)");
    EXPECT_EQ(Error(Places(false, true)),
              "no asset folder found; looked in " + Dir("from_env").string() + " (QUARNWICK_ASSETS)");
}

TEST_F(AssetSearch, AnEmptyEnvironmentVariableCountsAsUnset) {
    Make("share/quarnwick");
    auto places = Places(false, false);
    // Set but empty, where Places(false, false) alone leaves the field untouched; the installed
    // folder has to win all the same.
    places.environment = "";
    EXPECT_EQ(app::FindAssets(places).root, Dir("share/quarnwick"));
}

}  // namespace
}  // namespace qw::test
