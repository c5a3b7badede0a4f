/*
 * Builds a small scene through the engine, saves a screenshot of it as PNG and then puts the
 * global settings back. WriteLookPicture makes the settings from the assets folder active, fills
 * the world with a camera, sprites and two text labels, adds LookDialog when the options ask for
 * it, and has the render system save the picture. The engine lives in an inner block, so it is
 * destroyed before the sprite library is reset and the earlier settings return.
 */
#include "look/look_picture.hpp"

#include <SDL.h>

#include <cmath>

#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen_overlay.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace qw::look {

namespace {

// A dialog drawn the way an interface canvas would: sliced panel, buttons, icon, labels.
class LookDialog : public ScreenOverlay {
  public:
    void DrawOverlay(RenderContext& ctx) override {
        // The scale comes from the height alone: at 960 pixels high k is 0.5 and the panel below
        // becomes 70, 280, 400 x 320. The layout is centred across the picture only when the width
        // keeps the 1080 to 1920 ratio.
        const float k = static_cast<float>(ctx.height()) / 1920.0f;  // the 1080 x 1920 reference canvas
        auto ref = [](const char* n) {
            SpriteRef r;
            r.name = n;
            return r;
        };
        const Rect panel{140 * k, 560 * k, 800 * k, 640 * k};
        ctx.DrawSliced(ref("ui_panel"), panel, 72, k, Color::white());
        // The header runs from 1110 to 1270 and the panel ends at 1200, so it is drawn after the
        // panel to lie over that edge.
        ctx.DrawSpriteInRect(ref("ui_panel_header"), {220 * k, 1110 * k, 640 * k, 160 * k}, Color::white());
        TextStyle title;
        title.fontSize = 64 * k;
        title.bold = true;
        title.color = Color::white();
        ctx.DrawTextInRect(title, "Continue?", {220 * k, 1110 * k, 640 * k, 160 * k},
                           TextAnchor::MiddleCenter);
        ctx.DrawSpriteInRect(ref("ui_icon_carrot"), {300 * k, 860 * k, 96 * k, 96 * k}, Color::white(), true);
        TextStyle body;
        body.fontSize = 56 * k;
        body.color = {0.24f, 0.15f, 0.2f, 1};
        ctx.DrawTextInRect(body, "x <color=#e8731c><b>24</b></color>", {410 * k, 860 * k, 400 * k, 96 * k},
                           TextAnchor::MiddleLeft);
        ctx.DrawSliced(ref("ui_button_wide_green"), {200 * k, 620 * k, 320 * k, 140 * k}, 64, k,
                       Color::white());
        ctx.DrawSliced(ref("ui_button_wide_grey"), {560 * k, 620 * k, 320 * k, 140 * k}, 64, k,
                       Color::white());
        // A copy, so the new colour and size leave the style of the carrot count as it was.
        TextStyle button = body;
        button.color = Color::white();
        button.fontSize = 48 * k;
        // The label's box starts 20 units above the button's lower edge and ends level with it at
        // 760, which centres the text at 700 instead of the button's own middle, 690.
        ctx.DrawTextInRect(button, "<b>Yes</b>", {200 * k, 640 * k, 320 * k, 120 * k},
                           TextAnchor::MiddleCenter);
        ctx.DrawTextInRect(button, "<b>No</b>", {560 * k, 640 * k, 320 * k, 120 * k},
                           TextAnchor::MiddleCenter);
    }
};

}  // namespace

bool WriteLookPicture(const std::filesystem::path& assets, const std::filesystem::path& png,
                      const LookOptions& options) {
    bool written = false;
    qw::Registry::RegisterQueued();
    // A copy taken before SetActive replaces the process-wide settings; the end of the function
    // restores from it.
    const ProjectSettings saved = ProjectSettings::Active();
    ProjectSettings s = ProjectSettings::Load(assets / "config" / "project.json");
    ProjectSettings::SetActive(s);
    SpriteLibrary::Reset();
    {
        EngineOptions o;
        o.assets = assets;
        Engine engine(o);
        WindowOptions w;
        w.headless = !options.windowed;
        auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(w)));
        World& world = engine.world();
        GameObject& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 8, -10});
        auto* c = cam.AddComponent<Camera>();
        // Half the visible height: with the camera at y 8 the picture covers y -6 to 22, so the
        // label at y 20 still fits.
        c->orthographicSize = 14;
        c->backgroundColor = {0.55f, 0.8f, 0.95f, 1};
        // Returns the renderer so that a caller can change its material afterwards. A negative
        // scale mirrors the sprite left to right only, because y takes the absolute value: -1
        // gives {-1, 1, 1}.
        auto sprite = [&](const char* name, Vector3 at, const char* layer, float scale = 1, float rot = 0) {
            GameObject& g = world.CreateObject(name);
            g.transform().SetPosition(at);
            g.transform().SetLocalScale({scale, std::abs(scale), 1});
            g.transform().SetRotation(Quaternion::AngleZ(rot));
            auto* r = g.AddComponent<SpriteRenderer>();
            r->sprite.name = name;
            r->sortingLayerName = layer;
            return r;
        };
        sprite("sky_spring", {0, 8, 5}, "Background", 2.2f);
        sprite("bg_hills_spring", {0, -4, 4}, "Background");
        sprite("platform_start_spring", {0, -3, 0}, "Platforms");
        sprite("platform_plain_spring", {-4, 6, 0}, "Platforms");
        sprite("platform_cloud_spring", {4, 12, 0}, "Platforms")->material.color.a = 0.6f;
        sprite("bunny_idle", {-4, 6, 0}, "Player");
        sprite("bunny_rise", {4, 12, 0}, "Player", -1);
        sprite("carrot", {0, 16, 0}, "Pickups", 1, 20);
        sprite("chicken_idle", {-6, -3, 0}, "Creatures");
        sprite("decor_tree_spring", {8, -3, 0}, "Scenery");
        auto* water = sprite("water_surface", {0, -4.5f, -2}, "Water", 5);
        water->material.mainTextureOffset = {0.3f, 0};
        sprite("water_body", {0, -7.3f, -2}, "Water", 5);
        GameObject& label = world.CreateObject("label");
        label.transform().SetPosition({0, 20, 0});
        auto* t = label.AddComponent<TextMesh>();
        t->text = "<b>120</b>m <color=#ff6600>best</color> <size=60>!</size>";
        t->fontSize = 100;
        t->characterSize = 0.1f;
        t->sortingLayerName = "Foreground";
        t->color = {0.24f, 0.15f, 0.2f, 1};
        GameObject& two = world.CreateObject("two lines");
        two.transform().SetPosition({-8, 18, 0});
        auto* t2 = two.AddComponent<TextMesh>();
        t2->text = "Left aligned\nsecond <b>bold</b> line";
        t2->fontSize = 50;
        t2->characterSize = 0.1f;
        t2->anchor = TextAnchor::UpperLeft;
        t2->alignment = TextAlignment::Left;
        t2->sortingLayerName = "Foreground";
        t2->color = {1, 1, 1, 1};
        if (options.dialog) world.CreateObject("Canvas").AddComponent<LookDialog>();
        // Saved before the windowed loop, so the frames shown there have no effect on the file or
        // on the result.
        written = render.SaveScreenshot(png);
        // Windowed, keep the picture on screen a moment so the display can be captured too.
        for (int i = 0; i < 30 && !w.headless; ++i) {
            // Thirty frames advance the engine by one second, while the delays alone hold the
            // window open for about 1.5 seconds.
            engine.Frame(1.0 / 30);
            SDL_Delay(50);
        }
    }
    // Runs once the engine and its render system are gone, and before the old settings are active
    // again.
    SpriteLibrary::Reset();
    ProjectSettings::SetActive(saved);
    return written;
}

}  // namespace qw::look
