// Cost of drawing one frame of 300 sprites and 50 labels into a 1080 x 1920 software frame, the
// rasterisations it makes once warm (it should make none) and its heap allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/allocation_count.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/system/log.hpp"

namespace {

// Seven names, dealt out in turn by i % 7. The sorting order is i % 7 as well, so sprites of one
// name share one order: "carrot" is index 2 and is drawn at order 2.
const char* const kSprites[] = {"platform_plain_spring", "bunny_idle",        "carrot",
                                "chicken_idle",          "decor_tree_spring", "particle_dot",
                                "platform_cloud_spring"};

void BuildScene(qw::World& world, bool turning) {
    auto& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<qw::Camera>()->orthographicSize = 29;
    // Fifteen columns by twenty rows, x from -15 to 15.8 and y from -28 to 25.2. The integer
    // division i / 15 happens before the cast, so a whole row shares one height.
    for (int i = 0; i < 300; ++i) {
        auto& o = world.CreateObject("Sprite" + std::to_string(i));
        o.transform().SetPosition(
            {static_cast<float>(i % 15) * 2.2f - 15, static_cast<float>(i / 15) * 2.8f - 28, 0});
        // 75 of the 300 sprites are turned, each by its own i (0, 4, 8 up to 296), so no two of
        // them share an angle.
        if (turning && i % 4 == 0) o.transform().SetRotation(qw::Quaternion::AngleZ(static_cast<float>(i)));
        auto* r = o.AddComponent<qw::SpriteRenderer>();
        r->sprite.name = kSprites[i % std::size(kSprites)];
        r->sortingOrder = i % 7;
    }
    for (int i = 0; i < 50; ++i) {
        auto& o = world.CreateObject("Label" + std::to_string(i));
        o.transform().SetPosition(
            {static_cast<float>(i % 5) * 6 - 12, static_cast<float>(i / 5) * 5.5f - 25, 0});
        auto* t = o.AddComponent<qw::TextMesh>();
        // The numbers run from 0 to 1813 in steps of 37, so no two labels share a text.
        t->text = "<b>" + std::to_string(i * 37) + "</b>m";
        t->fontSize = 100;
        t->characterSize = 0.1f;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    qw::Registry::RegisterQueued();
    qw::ProjectSettings::SetActive(
        qw::ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json"));
    qw::EngineOptions eo;
    eo.assets = QW_ASSETS;
    qw::Engine engine(eo);
    qw::WindowOptions wo;
    wo.width = 1080;
    wo.height = 1920;
    // The engine takes ownership of the render system; this reference is good for as long as the
    // engine lives.
    auto& render = engine.AddSystem(std::make_unique<qw::RenderSystem>(std::make_unique<qw::Window>(wo)));
    BuildScene(engine.world(), state.range(0) != 0);
    for (int i = 0; i < 3; ++i) render.DrawFrame();  // rasterise everything once

    auto& ctx = render.context();
    // Both baselines are read after the warm-up frames and right before the loop, so the
    // differences taken below belong to the measured frames alone.
    const auto rastersBefore = ctx.sprites().rasterisations() + ctx.text().rasterisations();
    const auto allocsBefore = qw::app::HeapAllocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        render.DrawFrame();
        ++frames;
    }
    // With no frame measured the divisor is 1, which avoids dividing by zero.
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(qw::app::HeapAllocations() - allocsBefore) / n;
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(ctx.sprites().rasterisations() + ctx.text().rasterisations() - rastersBefore) / n;
    state.counters["warm_up_rasterisations"] = static_cast<double>(rastersBefore);
}
// Argument 0 leaves the sprites upright, 1 turns every fourth one.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
