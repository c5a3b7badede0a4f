/*
 * SetUp builds a fresh world for each render test and TearDown takes it apart again. The project
 * settings, the sprite library and the log echo are shared by the whole process, so the settings
 * and the echo are saved first and put back at the end, and the library is reset on both sides.
 * Sprites are written to disk before the engine starts, and the Make helpers then place objects
 * that refer to them by name. Draw renders a frame and reads one pixel, while PixelAt only reads.
 */
#pragma once
// A headless engine with a small frame, a throwaway asset folder of plain test sprites and
// helpers to place cameras, sprites and labels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/system/log.hpp"

namespace qw::test {

// A flat square of one colour, `px` pixels a side.
inline std::string SquareSvg(int px, const char* fill) {
    const std::string s = std::to_string(px);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s + "' viewBox='0 0 " + s +
           " " + s + "'><rect x='0' y='0' width='" + s + "' height='" + s + "' fill='" + fill + "'/></svg>";
}

// The channels are ints rather than bytes, so a failed comparison prints numbers and not
// characters.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override {
        // Set first, so that TearDown also cleans up after a setup that failed halfway.
        setUp_ = true;
        echo_ = Debug::Echo();
        Debug::SetEcho(false);
        qw::Registry::RegisterQueued();
        // The settings must be saved before the test's own replace them, or TearDown would put
        // back the wrong ones.
        savedSettings_ = ProjectSettings::Active();
        ProjectSettings s;
        s.sortingLayers = {"Background", "Default", "Effects"};
        s.pixelsPerUnit = 16;
        ProjectSettings::SetActive(s);

        // The process id separates test processes running at the same time, and the counter
        // separates tests within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("qw_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        // An earlier run with the same process id may have left a folder behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sprites");
        // 16 px = one unit; the pivot table follows the art folder's README layout.
        WriteSprite("white", SquareSvg(16, "#ffffff"));
        WriteSprite("red", SquareSvg(16, "#ff0000"));
        WriteSprite("blue", SquareSvg(16, "#0000ff"));
        WriteSprite("halves",
                    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='16' viewBox='0 0 32 16'>"
                    "<rect x='0' y='0' width='16' height='16' fill='#ff0000'/>"
                    "<rect x='16' y='0' width='16' height='16' fill='#0000ff'/></svg>");
        WriteSprite("feet", SquareSvg(16, "#00ff00"));
        // Only these two sprites get a row, so white, red and blue have no pivot listed. Pixel
        // positions in the table count from the top left: (8, 16) in a 16 x 16 picture is the
        // middle of its bottom edge.
        std::ofstream(root_ / "sprites" / "README.md")
            << "| sprite | pixels | units | pivot | notes |\n"
            << "|---|---|---|---|---|\n"
            << "| feet | 16 x 16 | 1 x 1 | bottom centre (8, 16) | |\n"
            << "| halves | 32 x 16 | 2 x 1 | left centre | |\n";
        SpriteLibrary::Reset();

        EngineOptions o;
        o.assets = root_;
        engine_ = std::make_unique<Engine>(o);
        WindowOptions w;
        w.headless = true;
        w.width = kWidth;
        w.height = kHeight;
        // The engine owns the render system, so this pointer is valid only until engine_ is reset.
        render_ = &engine_->AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(w)));
    }

    void TearDown() override {
        if (!setUp_) return;  // skipped before it began
        // The engine goes first, while the settings and the asset folder it was built with are
        // still in place.
        engine_.reset();
        SpriteLibrary::Reset();
        ProjectSettings::SetActive(savedSettings_);
        std::filesystem::remove_all(root_);
        Debug::SetEcho(echo_);  // later tests read the log from stderr
    }

    void WriteSprite(const std::string& name, const std::string& svg) {
        // The stream closes at the end of the statement, so the file is complete when the call
        // returns.
        std::ofstream(root_ / "sprites" / (name + ".svg")) << svg;
    }

    World& world() { return engine_->world(); }

    // A camera at z = -10 looking at the origin; the frame is 160 x 240 pixels, so view size 7.5
    // shows 10 x 15 units at 16 pixels per unit.
    Camera& MakeCamera(const std::string& name = "Main Camera", float viewSize = 7.5f, Vector2 at = {}) {
        GameObject& o = world().CreateObject(name);
        // The tag is set whatever name is passed, so a test that needs an untagged camera has to
        // change it afterwards.
        o.tag = "MainCamera";
        o.transform().SetPosition({at.x, at.y, -10});
        Camera* c = o.AddComponent<Camera>();
        c->orthographicSize = viewSize;
        c->backgroundColor = Color::black();
        return *c;
    }

    SpriteRenderer& MakeSprite(const std::string& sprite, Vector3 at, int order = 0,
                               const std::string& layer = "Default") {
        // The sprite's name serves as the object's name too, so two sprites of one kind share it.
        GameObject& o = world().CreateObject(sprite);
        o.transform().SetPosition(at);
        auto* r = o.AddComponent<SpriteRenderer>();
        r->sprite.name = sprite;
        r->sortingOrder = order;
        r->sortingLayerName = layer;
        return *r;
    }

    // The frame as last drawn, one pixel, counted from the bottom left like screen positions.
    Rgba PixelAt(int x, int y) {
        SurfacePtr s = render_->window().ReadPixels();
        // Rows are stored from the top down, so y = 0 reads row 239. The pitch is the row length
        // in bytes and may exceed four times the width. Nothing checks the range: x must be within
        // 0 to 159 and y within 0 to 239.
        const auto* row = static_cast<const Uint8*>(s->pixels) + (kHeight - 1 - y) * s->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Draw(int x, int y) {
        render_->DrawFrame();
        return PixelAt(x, y);
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;

  private:
    ProjectSettings savedSettings_;
    bool echo_ = true;
    // Stays false when a derived fixture skips before calling SetUp, and TearDown then has nothing
    // saved to put back.
    bool setUp_ = false;
    // Shared by all tests in the process, since a new fixture object is made for each one.
    static inline int counter_ = 0;
};

}  // namespace qw::test
