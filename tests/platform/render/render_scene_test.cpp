// The render components as scene files write them.
#include <gtest/gtest.h>

#include "platform/assets/config_error.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/scene_loader.hpp"
#include "render_fixture.hpp"

namespace qw::test {
namespace {

// Scenes go through a real file here: Write puts JSON under the fixture's root_, and Load has the
// engine build the scene of that name from it.
class RenderScenes : public RenderTest {
  protected:
    // The folder may already exist, and an earlier scene of the same name is overwritten. The
    // temporary stream closes at the end of its statement, so the file is complete before Load
    // reads it.
    void Write(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes" / (name + ".json")) << json;
    }
    // The loader is a local, so sceneBuilder is emptied after the load: a later scene change must
    // not reach a loader that is gone. A ConfigError from a bad file passes straight through to
    // the caller.
    void Load(const std::string& name) {
        SceneLoader loader(*engine_);
        SceneLoader::Install(*engine_, loader);
        engine_->LoadSceneNow(name);
        engine_->sceneBuilder = nullptr;
    }
};

TEST_F(RenderScenes, EveryFieldReadsFromTheFile) {
    Write("look", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 29, "rect": [0, 0.1, 1, 0.8], "depth": -1,
             "clearFlags": "Depth", "backgroundColor": "#336699", "cullingMask": -1,
             "nearClipPlane": 0.5, "farClipPlane": 50},
            {"type": "CameraFollow2D", "target": "@Bunny", "damping": 0, "limitX": true, "minX": -14, "maxX": 14}]},
        {"name": "Bunny", "components": [
            {"type": "SpriteRenderer", "sprite": "sprite:feet", "color": [1, 0.5, 0.5, 1],
             "sortingLayerName": "Effects", "sortingOrder": 3, "flipX": true,
             "material": {"color": [1, 1, 1, 0.5], "mainTextureOffset": [0.25, 0], "renderQueue": 4000}}]},
        {"name": "Score", "components": [
            {"type": "TextMesh", "text": "<b>0</b>m", "font": "font:comfortaa", "fontSize": 60,
             "characterSize": 0.1, "anchor": "UpperLeft", "alignment": 2, "color": "#ffcc00"}]}
    ]})");
    Load("look");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->orthographicSize, 29);
    EXPECT_EQ(cam->rect, (Rect{0, 0.1f, 1, 0.8f}));
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    // The file's -1 becomes the mask with all 32 layer bits set.
    EXPECT_EQ(cam->cullingMask, 0xffffffffu);
    EXPECT_EQ(cam->farClipPlane, 50);
    auto* bunny = world().FindByPath("Bunny")->GetComponent<SpriteRenderer>();
    // The "sprite:" prefix only marks the kind of reference; the name kept is what follows it.
    EXPECT_EQ(bunny->sprite.name, "feet");
    EXPECT_EQ(bunny->sortingLayerName, "Effects");
    EXPECT_EQ(bunny->sortingOrder, 3);
    EXPECT_TRUE(bunny->flipX);
    EXPECT_EQ(bunny->material.color.a, 0.5f);
    EXPECT_EQ(bunny->material.mainTextureOffset, (Vector2{0.25f, 0}));
    EXPECT_EQ(bunny->material.renderQueue, 4000);
    // Both kinds are a "Renderer", so references to a renderer take either.
    const TypeInfo* renderer = Registry::Find("Renderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(bunny->typeInfo()->IsA(*renderer));
    auto* score = world().FindByPath("Score")->GetComponent<TextMesh>();
    EXPECT_EQ(score->anchor, TextAnchor::UpperLeft);
    // An enum may be written as a number as well as by name: 2 is Right here, while the anchor
    // above was given as a word.
    EXPECT_EQ(score->alignment, TextAlignment::Right);
    EXPECT_EQ(score->font.name, "comfortaa");
    EXPECT_TRUE(score->typeInfo()->IsA(*renderer));
    render_->DrawFrame();  // and it all draws
}

// Each case breaks one component in one way: a sprite or font that does not exist, a key the
// material does not have, a word where a number belongs, or an unknown enum name.
TEST_F(RenderScenes, BadValuesNameTheFileObjectAndField) {
    struct Case {
        const char* component;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "sprite:nowhere"})", "sprite"},
        {R"({"type": "SpriteRenderer", "material": {"colour": [1, 1, 1]}})", "colour"},
        {R"({"type": "SpriteRenderer", "material": {"renderQueue": "top"}})", "renderQueue"},
        {R"({"type": "Camera", "clearFlags": "Skybox"})", "clearFlags"},
        {R"({"type": "TextMesh", "anchor": "Middle"})", "anchor"},
        {R"({"type": "TextMesh", "font": "font:no_such_face"})", "font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The fragment is wrapped in an otherwise valid scene, so the component is the only thing
        // that can fail. Every round rewrites the same bad.json.
        Write("bad", std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
        try {
            Load("bad");
            // Reached only when the load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            const std::string m = e.what();
            // The message has to lead an author to the mistake, so file, object and field must all
            // appear in it.
            EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find("Thing"), std::string::npos) << m;
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        }
    }
}

}  // namespace
}  // namespace qw::test
