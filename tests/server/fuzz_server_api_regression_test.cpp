// The server fuzz target's kept inputs (its seeds, made from real requests, and any crash once
// fixed) go through its handling again under both builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_server_api_entry.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

TEST(FuzzRegressions, ServerApiKeptInputsRunClean) {
    std::size_t inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QW_TEST_FIXTURES) /
                                                             "fuzz" / "server_api")) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(e.path().string());
        fuzz::ServerApiInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 9u);
}

}  // namespace
}  // namespace qw::test
