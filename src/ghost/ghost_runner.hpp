#pragma once
// The ghost: in a run, the best run's bunny drawn translucent beside the player's, at the same
// time from the run's start, with the height it reached. It is painted over the scene from
// outside it and reads only the player and the preferences: the run plays the same without it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine_system.hpp"
#include "platform/render/screen_painter.hpp"
#include "replay/ghost_track.hpp"

namespace qw::ghost {

class GhostRunner : public EngineSystem, public ScreenPainter {
  public:
    struct Ghost {
        replay::GhostTrack track;
        std::int32_t height = 0;
    };
    struct Options {
        std::string runScene = "sc_inGame";
        // The run to race, asked for as each run starts: the kept best, or a shared one.
        std::function<std::optional<Ghost>()> source;
    };
    explicit GhostRunner(Options options) : options_(std::move(options)) {}

    void SceneLoaded(Engine& engine) override;
    void LateFrame(Engine& engine) override;
    void PaintScreen(RenderContext& context) override;

    bool racing() const { return ghost_.has_value(); }
    std::int64_t runFrame() const { return runFrame_; }

  private:
    Options options_;
    std::optional<Ghost> ghost_;
    std::int64_t runFrame_ = 0;
    std::string label_;
};

}  // namespace qw::ghost
