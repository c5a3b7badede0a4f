#include "platform/assets/json_file.hpp"

#include <fstream>
#include <sstream>

#include "platform/assets/config_error.hpp"

namespace qw {

namespace {
// nlohmann reports a byte offset; people want a line and a column.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}
}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(file.string() + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Keep the library's description after its "[json.exception...] parse error at ...:" prefix.
        if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
            what = what.substr(colon + 2);
        throw ConfigError(file.string() + ": malformed JSON at " + LineAndColumn(text, e.byte) + ": " + what);
    }
}

}  // namespace qw
