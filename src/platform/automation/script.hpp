#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/pointer_input.hpp"

namespace qw {

class Engine;
class GameObject;

// What the script runner needs from the systems it does not own.
struct ScriptHooks {
    // Each writes its file, or throws UsageError saying why not; the step then fails with that.
    std::function<void(const std::string& file)> dump;
    std::function<void(const std::string& file)> screenshot;
    // Where on the screen (pixels, origin bottom-left) a tap on this object lands.
    std::function<std::optional<Vector2>(GameObject&)> screenPointOf;
    // Gives the window (or the headless frame) a new size in pixels.
    std::function<void(int width, int height)> resizeWindow;
};

// A list of timed actions: {"steps": [{"frame": N, <one action>}, ...]}. Every step is checked
// when the file is read; a bad one is a UsageError naming the step.
class Script {
  public:
    struct Step {
        std::int64_t frame = 0;
        std::string action;
        nlohmann::json body;
        std::size_t index = 0;
    };

    static Script Load(const std::filesystem::path& file);
    static Script FromJson(const nlohmann::json& j, const std::string& source);

    // Runs the steps of this frame (at its start, before the engine's frame).
    void RunFrame(std::int64_t frame, Engine& engine, const ScriptHooks& hooks);
    bool empty() const { return steps_.empty(); }
    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::string source_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // One-frame presses are released at the start of the next frame.
    std::vector<int> keysToRelease_;
    std::vector<int> touchesToEnd_;
    bool mouseToRelease_ = false;
    // The scripted mouse, its button held across steps until a step lets it go.
    PointerInput mouse_;

    [[noreturn]] void Fail(const Step& s, const std::string& what) const;
    void Run(const Step& s, Engine& engine, const ScriptHooks& hooks);
};

}  // namespace qw
