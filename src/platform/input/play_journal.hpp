#pragma once
// Calls that change play without passing through the frame's input state: a bot pressing a
// button, a script's call or set, a change of focus. Whoever records the run listens; each call
// is written as a script step is ({action: body} in JSON), so that a replay plays it back through
// the same runner. A bot's call is written into one kept buffer: steady play allocates nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace qw {

class GameObject;

class PlayJournal {
  public:
    using Listener = std::function<void(std::string_view step)>;
    // An empty listener stops listening.
    static void Listen(Listener listener);
    static bool listening();
    static void Note(std::string_view action, const nlohmann::json& body);
    // A registered method called on a component of target: {"call": {"target": "@path", ...}};
    // argJson, when given, is the argument's JSON text.
    static void NoteCall(const GameObject& target, std::string_view component, std::string_view method,
                         std::string_view argJson = {});
};

}  // namespace qw
