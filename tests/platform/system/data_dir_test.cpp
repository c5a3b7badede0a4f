/*
 * Tests where CacheDirectory puts the cache for each mix of override variable, data folder
 * argument, XDG variable and HOME. Each table row sets the three variables through EnvVar objects,
 * calls the function once, and the objects put the old environment back as they leave scope. The
 * environment belongs to the whole process, so a row that left a value behind would change the
 * rows after it.
 */
#include "platform/system/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qw {
namespace {

// Sets or clears one variable for the life of the object.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, since setenv may invalidate the pointer getenv gave.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct CacheCase {
    const char* label;
    // nullopt clears the variable, while "" sets it to an empty text, which counts as a given
    // override.
    std::optional<std::string> override, xdg, home;
    const char* dataDir;
    const char* expected;
};

class CacheFolder : public testing::TestWithParam<CacheCase> {};

// A run given its own data folder (every test and bench does) must not write into the home.
TEST_P(CacheFolder, FollowsTheOverrideThenTheDataFolderThenTheHome) {
    const CacheCase& c = GetParam();
    const EnvVar override("QUARNWICK_CACHE_DIR", c.override);
    const EnvVar xdg("XDG_CACHE_HOME", c.xdg);
    const EnvVar home("HOME", c.home);
    EXPECT_EQ(CacheDirectory(c.dataDir).string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CacheFolder,
    testing::Values(CacheCase{"override", "/tmp/clips", "/x", "/h", "/data", "/tmp/clips"},
                    CacheCase{"emptyOverrideKeepsNone", "", "/x", "/h", "/data", ""},
                    CacheCase{"dataFolder", std::nullopt, "/x", "/h", "/data", "/data/cache"},
                    CacheCase{"xdg", std::nullopt, "/x", "/h", "", "/x/quarnwick"},
                    CacheCase{"relativeXdgIsIgnored", std::nullopt, "rel", "/h", "", "/h/.cache/quarnwick"},
                    CacheCase{"home", std::nullopt, std::nullopt, "/h", "", "/h/.cache/quarnwick"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qw
