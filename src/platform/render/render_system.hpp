#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/window.hpp"

namespace qw {

class AssetCatalog;
class Camera;
class ScreenOverlay;

// Draws every frame: each enabled camera by depth (its clear, then its renderers in sorting
// order, inside its viewport), then the screen overlays, then shows the frame.
class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(std::unique_ptr<Window> window);
    ~RenderSystem() override;

    // Lets scene files name fonts that are system faces ("font:comfortaa"). The constructor does
    // it for the engine current at the time.
    static void RegisterFontAssets(AssetCatalog& assets);

    // Draws and shows the frame. Headless it does nothing unless asked to draw every frame:
    // nobody sees those frames, and screenshots draw the state they are taken of.
    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    void SceneLoaded(Engine& engine) override;
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    // Whether the frame under way reaches the screen. A browser catching up runs several frames
    // per animation frame and only the last is shown: drawing the others would only queue work
    // the page makes it wait for. Set before each frame; a frame not shown is not drawn.
    void SetFrameShown(bool shown) { frameShown_ = shown; }
    bool drawEveryFrame() const { return drawEveryFrame_; }

    // Draws the current state of the scene into the frame without showing it.
    void DrawFrame();
    // Draws the current state and writes it as a PNG; false on failure, with why set when asked for
    // and else a log line. The file is written whole or not at all (platform/system/output_file.hpp).
    // Same scene, same frame: same bytes.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* why = nullptr);

    Window& window() { return *window_; }
    // Gives the window or the headless frame a new size, which the screen and the cameras follow at once.
    void ResizeWindow(int width, int height);
    RenderContext& context() { return *context_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // Frames a new scene draws before the textures of the last one are let go.
    static constexpr std::uint64_t kSettleFrames = 30;
    // A new scene's first picture rasterises its sprites at most this long a frame; meanwhile the
    // last scene's picture stays on the screen, for at most kMaxHeldFrames frames, the last of
    // which rasterises whatever is left.
    static constexpr double kFirstPictureRasterBudget = 0.012;
    static constexpr int kMaxHeldFrames = 8;
    void SetFirstPictureRasterBudget(double seconds) { firstPictureRasterBudget_ = seconds; }
    // Whether a held picture is drawn into a texture aside rather than into the window's back
    // buffer (the browser's way, where a canvas may show an unpresented frame).
    void SetHeldPictureAside(bool aside) { heldPictureAside_ = aside; }
    std::uint64_t framesPresented() const { return framesPresented_; }

  private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderContext> context_;
    DrawList drawList_;
    std::vector<Camera*> cameras_;
    std::vector<ScreenOverlay*> overlays_;
    std::uint64_t framesDrawn_ = 0;
    bool drawEveryFrame_ = true;
    bool freshScene_ = true;             // the next frame is a scene's first (or the launch's)
    std::uint64_t sceneFirstFrame_ = 0;  // in the sprite textures' count
    std::uint64_t framesInScene_ = 0;    // drawn or not
    bool oldPicturesKept_ = false;       // the last scene's sprite textures are not let go yet
    bool frameShown_ = true;
    // A scene was built during this frame: its first picture waits for the next frame, so that
    // building it and rasterising its sprites do not fall into one long frame.
    bool loadedThisFrame_ = false;
    double firstPictureRasterBudget_ = kFirstPictureRasterBudget;
    bool heldPictureAside_;
    TexturePtr asideTarget_;
    int asideWidth_ = 0, asideHeight_ = 0;
    int heldFrames_ = 0;  // frames the new scene's first picture has been held back so far
    bool firstPictureShown_ = true;
    std::uint64_t framesPresented_ = 0;

    void DrawCamera(Camera& camera);
    // Points drawing at the aside texture (true) or back at the window; false when it cannot.
    bool DrawAside(bool aside);
    void DrawOverlays();
};

}  // namespace qw
