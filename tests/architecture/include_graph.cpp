/*
 * Turns a source tree into a graph of quoted includes and searches that graph for cycles;
 * separately, it reads layer folders out of a CMakeLists.txt. Files are keyed by their path
 * relative to the root, and included files get the same form of key, so an edge's target leads on
 * to that file's own edges. The reading is line by line with regular expressions, without running
 * the preprocessor, so an include inside an inactive #if counts too.
 */
#include "architecture/include_graph.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace qw::test {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h";
}

std::string Relative(const fs::path& p, const fs::path& root) {
    // Folding dots first gives a file reached as a/../b.hpp the same key as b.hpp.
    return p.lexically_normal().lexically_relative(root).generic_string();
}

}  // namespace

IncludeGraph ReadIncludeGraph(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    IncludeGraph graph;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const std::string file = Relative(entry.path(), root);
        // Indexing creates the entry, so a file without includes is in the graph too.
        graph.edges[file];
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            const std::string target = m[1];
            // Recorded before the target is looked for, so an include that makes no edge is still
            // listed.
            graph.includes.push_back({file, number, target});
            for (const fs::path& candidate : {root / target, entry.path().parent_path() / target})
                if (fs::is_regular_file(candidate)) {
                    graph.edges[file].insert(Relative(candidate, root));
                    break;
                }
        }
    }
    return graph;
}

std::vector<std::vector<std::string>> FindCycles(const IncludeGraph& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::vector<std::string>> cycles;
    // Depth first; an include of a file still on the path closes a cycle.
    auto visit = [&](auto& self, const std::string& file) -> void {
        marks[file] = Mark::OnPath;
        path.push_back(file);
        if (auto it = graph.edges.find(file); it != graph.edges.end())
            for (const std::string& next : it->second) {
                // A file not met before is added here as Unseen, the enum's zero value.
                const Mark mark = marks[next];
                if (mark == Mark::OnPath) {
                    // With x, y, z on the path and z including x, this copies x, y, z, and x is
                    // added again to close the circle.
                    std::vector<std::string> cycle(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    cycles.push_back(cycle);
                } else if (mark == Mark::Unseen) {
                    self(self, next);
                }
            }
        path.pop_back();
        // A Done file is not entered again, so a cycle behind it is not reported a second time
        // from another includer.
        marks[file] = Mark::Done;
    };
    for (const auto& [file, targets] : graph.edges)
        if (marks[file] == Mark::Unseen) visit(visit, file);
    return cycles;
}

std::set<std::string> LayerFolders(const fs::path& cmakeLists) {
    // Captures the second argument. The call must open its line, so commented-out calls and the
    // function's own definition do not match.
    static const std::regex layer(R"(^\s*qw_layer\(\s*\w+\s+([^\s)]+))");
    std::set<std::string> folders;
    std::ifstream in(cmakeLists);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (std::regex_search(text, m, layer)) folders.insert(m[1]);
    }
    return folders;
}

}  // namespace qw::test
