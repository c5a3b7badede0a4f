// The shape of the source tree: how its files include one another and how its folders map onto
// the build's layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "architecture/include_graph.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& f : files) text += (text.empty() ? "" : " -> ") + f;
    return text;
}

const fs::path& Src() {
    static const fs::path src = fs::path(QW_SOURCE_DIR) / "src";
    return src;
}

// A layer's headers are seen from the root of the source folders; a path that climbs out of its
// folder sidesteps the layer views the build sets up.
TEST(SourceTree, NoIncludeClimbsWithDotDot) {
    const IncludeGraph graph = ReadIncludeGraph(Src());
    ASSERT_FALSE(graph.includes.empty());
    for (const IncludeLine& inc : graph.includes)
        EXPECT_EQ(inc.target.find(".."), std::string::npos)
            << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.target << "\"";
}

TEST(SourceTree, NoFilesIncludeEachOtherInACircle) {
    for (const std::vector<std::string>& cycle : FindCycles(ReadIncludeGraph(Src())))
        ADD_FAILURE() << "include cycle: " << Joined(cycle);
}

TEST(SourceTree, EveryFolderIsALayer) {
    const std::set<std::string> layers = LayerFolders(fs::path(QW_SOURCE_DIR) / "CMakeLists.txt");
    ASSERT_FALSE(layers.empty());
    for (const fs::path& parent : {Src(), Src() / "platform"})
        for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
            if (!entry.is_directory()) continue;
            const std::string folder = entry.path().lexically_relative(Src()).generic_string();
            if (folder == "platform") continue;  // the engine's layers are its subfolders
            EXPECT_TRUE(layers.count(folder))
                << "src/" << folder << " has no qw_layer line in CMakeLists.txt";
        }
}

// The reader on a tree made to show each fault.
TEST(SourceTreeReader, FindsEachCycleAndOnlyCycles) {
    TempDir tree;
    fs::create_directories(tree.path() / "a");
    tree.Write("a/x.hpp", "#pragma once\n#include \"a/y.hpp\"\n#include <vector>\n");
    tree.Write("a/y.hpp", "#pragma once\n  #  include \"z.hpp\"\n");  // beside it
    tree.Write("a/z.hpp", "#pragma once\n#include \"a/x.hpp\"\n#include \"missing.hpp\"\n");
    tree.Write("a/x.cpp", "#include \"a/x.hpp\"\n#include \"a/y.hpp\"\n");
    tree.Write("a/self.hpp", "#include \"a/self.hpp\"\n");
    tree.Write("a/notes.txt", "#include \"a/notes.txt\"\n");
    const IncludeGraph graph = ReadIncludeGraph(tree.path());
    EXPECT_EQ(graph.includes.size(), 7u);
    const auto cycles = FindCycles(graph);
    ASSERT_EQ(cycles.size(), 2u);
    EXPECT_EQ(Joined(cycles[0]), "a/self.hpp -> a/self.hpp");
    EXPECT_EQ(Joined(cycles[1]), "a/x.hpp -> a/y.hpp -> a/z.hpp -> a/x.hpp");
}

TEST(SourceTreeReader, ReadsTheFolderOfEachLayerLine) {
    TempDir tree;
    const fs::path lists = tree.Write("CMakeLists.txt",
                                      "qw_layer(core       platform/core)  # engine\n"
                                      "qw_layer(run run USES core)\n"
                                      "# qw_layer(old old)\n"
                                      "function(qw_layer name folder)\n");
    EXPECT_EQ(LayerFolders(lists), (std::set<std::string>{"platform/core", "run"}));
}

}  // namespace
}  // namespace qw::test
