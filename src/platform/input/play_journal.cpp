/*
 * Writes calls that bypass the input state as JSON steps and hands them to a single listener. Note
 * builds a step through the JSON library, while NoteCall assembles its text by hand in a buffer
 * that is kept between calls. Both return before doing any work when nobody listens.
 */
#include "platform/input/play_journal.hpp"

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace qw {

namespace {

PlayJournal::Listener& TheListener() {
    static PlayJournal::Listener listener;
    return listener;
}

std::string& Buffer() {
    static std::string buffer = [] {
        std::string s;
        s.reserve(1024);
        return s;
    }();
    return buffer;
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
}

// Recurses to the root first, so a Button under Menu is written as Menu/Button.
void AppendPath(std::string& out, const GameObject& object) {
    if (const GameObject* parent = object.parent()) {
        AppendPath(out, *parent);
        out += '/';
    }
    AppendEscaped(out, object.name);
}

}  // namespace

void PlayJournal::Listen(Listener listener) {
    TheListener() = std::move(listener);
}

bool PlayJournal::listening() {
    return static_cast<bool>(TheListener());
}

void PlayJournal::Note(std::string_view action, const nlohmann::json& body) {
    if (!listening()) return;
    nlohmann::json step = nlohmann::json::object();
    step[std::string(action)] = body;
    TheListener()(step.dump());
}

void PlayJournal::NoteCall(const GameObject& target, std::string_view component, std::string_view method,
                           std::string_view argJson) {
    if (!listening()) return;
    std::string& s = Buffer();
    // Clearing keeps the capacity, which is what lets later calls reuse the memory.
    s.clear();
    s += R"({"call":{"target":"@)";
    AppendPath(s, target);
    s += R"(","component":")";
    AppendEscaped(s, component);
    s += R"(","method":")";
    AppendEscaped(s, method);
    s += '"';
    if (!argJson.empty()) {
        s += R"(,"arg":)";
        // Inserted unescaped, so argJson must already be valid JSON.
        s += argJson;
    }
    s += "}}";
    // The view points into the shared buffer, which the next NoteCall overwrites; a listener that
    // keeps the step must copy it.
    TheListener()(s);
}

}  // namespace qw
