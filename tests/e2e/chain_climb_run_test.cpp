// The endless climb from outside: the built game, headless, with the autoplay bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/run_binary.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

TEST(ChainClimbRun, AutoplayClimbsFarWithoutAllocatingInPlay) {
    const fs::path dir = fs::temp_directory_path() / "qw-e2e-chain-climb";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto run = RunBinary("--headless --data-dir '" + dir.string() +
                               "' --scene sc_inGame --autoplay --seed 3 --frames 12000 --report");
    fs::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream in(run.output);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') last = line;
    const auto r = nlohmann::json::parse(last);
    EXPECT_GT(r["score"].get<int>(), 400);
    EXPECT_EQ(r["allocs_per_frame"].get<double>(), 0.0);
    EXPECT_EQ(run.output.find("every platform of the pool is in use"), std::string::npos);
}

}  // namespace
}  // namespace qw::test
