#pragma once
// The source tree's quoted includes, as the architecture tests read them.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qw::test {

struct IncludeLine {
    std::string file;  // relative to the tree's root
    int line = 0;
    std::string target;  // as written between the quotes
};

struct IncludeGraph {
    std::vector<IncludeLine> includes;
    // File to the files of the tree it includes, both relative to the root.
    std::map<std::string, std::set<std::string>> edges;
};

// Every quoted include of every C++ file under root. A target is looked for from the root, then
// beside the including file; one found in neither (a system or generated header) makes no edge.
IncludeGraph ReadIncludeGraph(const std::filesystem::path& root);

// Each include cycle once, as the files along it with the first repeated at the end.
std::vector<std::vector<std::string>> FindCycles(const IncludeGraph& graph);

// The folders the qw_layer(NAME FOLDER ...) calls of a CMakeLists.txt build.
std::set<std::string> LayerFolders(const std::filesystem::path& cmakeLists);

}  // namespace qw::test
