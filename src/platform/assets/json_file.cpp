#include "platform/assets/json_file.hpp"

#include "platform/assets/config_error.hpp"
#include "platform/system/file_access.hpp"

namespace qw {

namespace {

using json = nlohmann::json;

// nlohmann reports a byte offset; people want a line and a column.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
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

// Where nesting first goes past the limit; only asked once the parser has stopped there.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and brackets
            // inside strings stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The limit is in bytes and leaves out the dots: with 48 the result has at most 51.
std::string Cut(std::string s, std::size_t maxChars) {
    if (s.size() > maxChars) {
        s.resize(maxChars);
        s += "...";
    }
    return s;
}

// The library's document builder with a depth limit and errors kept with their position instead
// of thrown, so that every kind of error (syntax, number range, depth) reads the same.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
  public:
    explicit BoundedBuilder(json& root) : json_sax_dom_parser(root, false) {}

    // These four hide the base's methods rather than override them. That works because sax_parse
    // is a template on the handler's type and calls them on BoundedBuilder directly. Returning
    // false ends the parse before the base opens another container.
    bool start_object(std::size_t n) { return Deeper() && json_sax_dom_parser::start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && json_sax_dom_parser::start_array(n); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // A number out of range is reported after it; its start is where to look.
        position_ = e.id == 406 && token.size() < position ? position - token.size() + 1 : position;
        what_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t position() const { return position_; }
    const std::string& what() const { return what_; }

  private:
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string what_;

    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }
};

// Keeps the library's description after its "[json.exception...] parse error at ...:" prefix.
std::string Description(std::string what) {
    if (auto bracket = what.find("] "); what.starts_with("[json.exception") && bracket != std::string::npos)
        what = what.substr(bracket + 2);
    // A number overflow message lacks this start and keeps all its text after the bracket.
    if (what.starts_with("parse error"))
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    return Cut(std::move(what), 120);
}

}  // namespace

json ParseJson(std::string_view text, const std::string& file) {
    json root;
    BoundedBuilder builder(root);
    const bool ok = json::sax_parse(text, &builder, json::input_format_t::json, true);
    if (ok && !builder.is_errored()) return root;
    // Stopping in Deeper raises no parse_error, so the builder has no position for it and the text
    // is scanned again.
    if (builder.tooDeep())
        throw ConfigError(file + ": malformed JSON at " + LineAndColumn(text, TooDeepAt(text)) +
                          ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // The parser's position counts the bytes read, so the offending one sits one before it; 0 is
    // kept from wrapping round.
    const std::size_t at = builder.position() > 0 ? builder.position() - 1 : 0;
    throw ConfigError(file + ": malformed JSON at " + LineAndColumn(text, at) + ": " +
                      Description(builder.what().empty() ? "not valid JSON" : builder.what()));
}

json ParseJsonOrDiscarded(std::string_view text) {
    json root;
    BoundedBuilder builder(root);
    if (json::sax_parse(text, &builder, json::input_format_t::json, true) && !builder.is_errored())
        return root;
    return json(json::value_t::discarded);
}

json ReadJsonFile(const std::filesystem::path& file) {
    const FileRead read = ReadRegularFile(file, kMaxJsonFileBytes);
    if (!read.ok()) throw ConfigError(file.string() + ": " + read.error);
    return ParseJson(read.bytes, file.string());
}

std::string ShortJson(const json& j, std::size_t maxChars) {
    // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw while an error
    // message is being put together.
    return Cut(j.dump(-1, ' ', false, json::error_handler_t::replace), maxChars);
}

}  // namespace qw
