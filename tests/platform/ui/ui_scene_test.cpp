// Widgets built from scene files: bindings by name, their checks, copies and scripted taps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/config_error.hpp"
#include "platform/automation/script_system.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// Writes small scene files to a temporary directory, loads them through the engine's scene loader
// and checks the widgets that come out. Scene text is put together from a fixed frame and the
// extra fields a test wants to try. Open then writes it, builds a fresh engine with input,
// optional script and interface systems, and loads it; a bad field comes back as the text of a
// ConfigError. Taps go in as one touch phase per frame and show up as the calls a Listener
// recorded. The input state is shared by all engines, so the fixture clears it before and after
// each test.
class Assets {
  public:
    Assets() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for fixtures within one program. Removing the directory first clears what an
        // earlier process with the same id may have left.
        root_ =
            fs::temp_directory_path() / ("qw_ui_" + std::to_string(::getpid()) + "_" + std::to_string(n_++));
        fs::remove_all(root_);
        for (const char* d : {"scenes", "prefabs", "sprites"}) fs::create_directories(root_ / d);
    }
    ~Assets() { fs::remove_all(root_); }
    void Scene(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is closed by the end of this statement and
        // complete before a load reads it. Opening it truncates, so a second scene of the same
        // name replaces the first.
        std::ofstream(root_ / "scenes" / (name + ".json")) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
    static inline int n_ = 0;
};

// A canvas with a dialog holding a button and a toggle; `yes` and `mute` are the components'
// extra fields.
std::string DialogScene(const std::string& yes, const std::string& mute = R"("isOn": true)") {
    // Both arguments are pasted in after a comma, so each must hold at least one key with its
    // value and no comma at either end; an empty one would leave invalid JSON. Panel starts
    // inactive so that a SetActive binding has something to change.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Dialog", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}, {"type": "Listener"}],
         "children": [
            {"name": "Yes", "position": [-200, 0], "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "Button", )" +
           yes + R"(}]},
            {"name": "Mute", "position": [200, 0], "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "Toggle", )" +
           mute + R"(}]}]},
        {"name": "Panel", "active": false}]}]})";
}

// One call without an argument and one with the argument fixed in the file.
const char* kGoodYes =
    R"("onClick": [{"target": "@Canvas/Dialog", "component": "Listener", "method": "Hit"},
                   {"target": "@Canvas/Dialog", "component": "Listener", "method": "Count", "arg": 3}])";
// Neither call has an arg, so both take the bool that the toggle passes on a change.
const char* kGoodMute =
    R"("isOn": true, "graphic": "@Canvas/Dialog/Yes", "onValueChanged": [{"target": "@Canvas/Dialog", "component": "Listener", "method": "Flag"},
                                        {"target": "@Canvas/Panel", "method": "SetActive"}])";

class SceneWidgets : public ::testing::Test {
  protected:
    SceneWidgets() {
        qw::Registry::RegisterQueued();
        Listener::Register();
        // Input is static, so a touch left by an earlier test would otherwise be seen by this one.
        Input::state() = InputState{};
    }
    ~SceneWidgets() override { Input::state() = InputState{}; }

    // Input frame, then the script (when given), then the interface, as the game orders them.
    void Open(const std::string& scene, const nlohmann::json& script = nullptr) {
        assets.Scene("main", scene);
        EngineOptions o;
        o.assets = assets.root();
        // Each Open replaces the engine, so input, ui and anything obtained through At from the
        // earlier scene must not be used afterwards.
        engine = std::make_unique<Engine>(o);
        input = &engine->AddSystem(std::make_unique<InputFrame>());
        if (!script.is_null()) {
            ScriptHooks hooks;
            // The hook reads ui when it is called, not here. That lets the script system be added
            // ahead of the interface, whose pointer is only set further down.
            hooks.screenPointOf = [this](GameObject& g) { return ui->ScreenPointOf(g); };
            engine->AddSystem(std::make_unique<ScriptSystem>(Script::FromJson(script, "tap.json"), hooks));
        }
        UiSystem::Hooks hooks;
        // A fixed size stands in for a window: the tests tap in these pixels.
        hooks.screenSize = [] { return Vector2{540, 960}; };
        ui = &engine->AddSystem(std::make_unique<UiSystem>(std::move(hooks)));
        loader = std::make_unique<SceneLoader>(*engine);
        SceneLoader::Install(*engine, *loader);
        // The load happens inside this call, so a ConfigError leaves through Open and LoadError
        // can catch it.
        engine->LoadSceneNow("main");
    }
    std::string LoadError(const std::string& scene) {
        try {
            Open(scene);
        } catch (const ConfigError& e) {
            return e.what();
        }
        // This text holds none of the expected parts, so a scene that wrongly loads fails the
        // checks and says why. Exceptions other than ConfigError are not caught here.
        return "(loaded)";
    }
    // The path must name an object in the loaded scene, since the result is dereferenced at once.
    GameObject& At(const std::string& path) { return *engine->world().FindByPath(path); }
    Listener& DialogListener() { return *At("Canvas/Dialog").GetComponent<Listener>(); }
    void Tap(Vector2 p) {
        // InputFrame holds a single pending touch, so press and release each need a frame of their
        // own. Both use finger 0 and the same point, in screen pixels.
        input->next = {0, p, TouchPhase::Began};
        engine->Frame(1.0 / 30);
        input->next = {0, p, TouchPhase::Ended};
        engine->Frame(1.0 / 30);
    }

    // Starts each frame's input, then plays the test's touch as a device would.
    struct InputFrame : EngineSystem {
        std::optional<Touch> next;
        void BeginFrame(Engine&) override {
            // The new frame must begin before the touch is set, so that the touch belongs to this
            // frame. The reset afterwards makes each touch play once, however many frames follow.
            Input::state().BeginFrame();
            if (next) Input::state().SetTouch(next->fingerId, next->position, next->phase);
            next.reset();
        }
    };
    // Belongs to the engine, like ui below, and is set anew by each Open.
    InputFrame* input = nullptr;
    // Members are destroyed in reverse order: the loader goes before the engine it was built on,
    // and the directory is removed last.
    Assets assets;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SceneLoader> loader;
    UiSystem* ui = nullptr;
};

TEST_F(SceneWidgets, BoundCallsRunByNameWithFixedOrEventArguments) {
    Open(DialogScene(kGoodYes, kGoodMute));
    auto* mute = At("Canvas/Dialog/Mute").GetComponent<Toggle>();
    EXPECT_TRUE(mute->isOn());
    // A picture is a graphic: the reference takes the image on that object.
    EXPECT_EQ(mute->graphic.get(), At("Canvas/Dialog/Yes").GetComponent<Image>());
    EXPECT_EQ(mute->targetGraphic.get(), At("Canvas/Dialog/Mute").GetComponent<Image>());
    EXPECT_TRUE(DialogListener().calls.empty()) << "a state read from the file is not a change";
    // The screen is half the reference size: Yes sits at (340, 480) canvas units, Mute at (740, 480).
    Tap({170, 480});
    EXPECT_EQ(DialogListener().calls, (Calls{"Hit", "Count:3"}));
    // The file starts the toggle on, so the first tap turns it off and the second on again. Panel
    // therefore receives false, then true, and ends active.
    Tap({370, 480});
    Tap({370, 480});
    EXPECT_EQ(DialogListener().calls, (Calls{"Hit", "Count:3", "Flag:off", "Flag:on"}));
    EXPECT_TRUE(At("Canvas/Panel").activeSelf());
}

TEST_F(SceneWidgets, BadBindingsFailTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* binding;
        const char* why;
    };
    // Each row spoils one thing in a binding: a name that cannot be found, an argument that is
    // missing, unwanted or of the wrong type, or an unknown key. Flag fails here because a click
    // passes no value and the file fixes none.
    const Case cases[] = {
        {R"({"target": "@Canvas/Dialog", "component": "Listener", "method": "Nope"})",
         "Listener has no method Nope"},
        {R"({"target": "@Canvas/Dialog", "component": "Nobody", "method": "Hit"})",
         "unknown component type Nobody"},
        {R"({"target": "@Canvas/Panel", "component": "Listener", "method": "Hit"})",
         "@Canvas/Panel has no Listener"},
        {R"({"target": "@Canvas/Nowhere", "component": "Listener", "method": "Hit"})",
         "unresolved reference @Canvas/Nowhere"},
        {R"({"target": "@Canvas/Dialog", "component": "Listener", "method": "Flag"})",
         "Listener.Flag needs an argument of type bool"},
        {R"({"target": "@Canvas/Dialog", "component": "Listener", "method": "Count", "arg": "three"})",
         "\"arg\": expected int"},
        {R"({"target": "@Canvas/Dialog", "component": "Listener", "method": "Hit", "arg": 1})",
         "Listener.Hit takes no argument"},
        {R"({"target": "@Canvas/Panel", "method": "Hit"})", "objects offer only SetActive"},
        {R"({"target": "@Canvas/Panel", "method": "SetActive"})", "SetActive needs an argument of type bool"},
        {R"({"target": "@Canvas/Dialog", "component": "Listener", "method": "Hit", "when": 1})",
         "unknown key \"when\""},
    };
    for (const Case& c : cases) {
        // The binding is the only entry in its list, which is why the message must speak of item
        // 0.
        const std::string err = LoadError(DialogScene(std::string(R"("onClick": [)") + c.binding + "]"));
        EXPECT_NE(err.find("main.json"), std::string::npos) << err;
        EXPECT_NE(err.find("object \"Canvas/Dialog/Yes\""), std::string::npos) << err;
        EXPECT_NE(err.find("field \"Button.onClick\": item 0: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
    // A toggle passes a bool: a method taking something else needs its argument fixed.
    const std::string err = LoadError(DialogScene(
        kGoodYes,
        R"("onValueChanged": [{"target": "@Canvas/Dialog", "component": "Listener", "method": "Count"}])"));
    EXPECT_NE(err.find("Listener.Count takes int, the event passes bool"), std::string::npos) << err;
}

// A canvas with one picture whose Image takes the given extra fields.
std::string PictureScene(const std::string& fields) {
    // As in DialogScene, fields follows a comma and must not be empty.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [700, 500]},
            {"type": "Image", )" +
           fields + R"(}]}]}]})";
}

TEST_F(SceneWidgets, SlicedPicturesReadTheirTypeInsetsAndMultiplier) {
    Open(PictureScene(R"("imageType": "Sliced", "border": [72, 76, 72, 70], "pixelsPerUnitMultiplier": 2)"));
    const Image& image = *At("Canvas/Panel").GetComponent<Image>();
    EXPECT_EQ(image.imageType, ImageType::Sliced);
    EXPECT_EQ(image.border, (SliceBorder{72, 76, 72, 70}));
    EXPECT_EQ(image.pixelsPerUnitMultiplier.value, 2);
    // Dumping gives the name and not the number behind it.
    EXPECT_EQ(image.typeInfo()->field("imageType")->dump(image), "Sliced");
    // The number 1 is accepted for Sliced as well as the name. This loads a new engine, so the
    // image is looked up again.
    Open(PictureScene(R"("imageType": 1)"));
    EXPECT_EQ(At("Canvas/Panel").GetComponent<Image>()->imageType, ImageType::Sliced);
    // The colour only fills the required slot; the three slice fields are absent and must keep
    // their defaults.
    Open(PictureScene(R"("color": [1, 1, 1, 1])"));
    const Image& plain = *At("Canvas/Panel").GetComponent<Image>();
    EXPECT_EQ(plain.imageType, ImageType::Simple);
    EXPECT_EQ(plain.border, SliceBorder{});
    EXPECT_EQ(plain.pixelsPerUnitMultiplier.value, 1);
}

TEST_F(SceneWidgets, BadSliceFieldsFailTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* fields;
        const char* field;
        const char* why;
    };
    // A border needs four numbers, none below 0, and the message names the offending side. A
    // multiplier of 0 is refused like a negative one, and a number in quotes does not count as a
    // number.
    const Case cases[] = {
        {R"("border": [-4, 0, 0, 0])", "Image.border", "left is -4"},
        {R"("border": [72, 72, 72])", "Image.border", "expected [left, bottom, right, top]"},
        {R"("border": "72")", "Image.border", "expected [left, bottom, right, top]"},
        {R"("border": [0, 0, 0, -1])", "Image.border", "top is -1"},
        {R"("imageType": "Tiled")", "Image.imageType", "expected \"Simple\" or \"Sliced\""},
        {R"("imageType": 2)", "Image.imageType", "expected \"Simple\" or \"Sliced\""},
        {R"("pixelsPerUnitMultiplier": 0)", "Image.pixelsPerUnitMultiplier", "expected a number above 0"},
        {R"("pixelsPerUnitMultiplier": -2)", "Image.pixelsPerUnitMultiplier", "expected a number above 0"},
        {R"("pixelsPerUnitMultiplier": "2")", "Image.pixelsPerUnitMultiplier", "expected a number above 0"},
    };
    for (const Case& c : cases) {
        const std::string err = LoadError(PictureScene(c.fields));
        EXPECT_NE(err.find("main.json"), std::string::npos) << err;
        EXPECT_NE(err.find("object \"Canvas/Panel\""), std::string::npos) << err;
        EXPECT_NE(err.find(std::string("field \"") + c.field + "\""), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
}

TEST_F(SceneWidgets, ScriptedTapLandsOnTheWidgetCentre) {
    Open(DialogScene(kGoodYes), {{"steps", {{{"frame", 2}, {"tap", "@Canvas/Dialog/Yes"}}}}});
    // Four frames run past the tap at frame 2. Finding each call just once shows that the tap made
    // a single click.
    for (int i = 0; i < 4; ++i) engine->Frame(1.0 / 30);
    EXPECT_EQ(DialogListener().calls, (Calls{"Hit", "Count:3"}));
}

TEST_F(SceneWidgets, DumpWritesBindingsBackAsTheFileHadThem) {
    Open(DialogScene(kGoodYes, kGoodMute));
    const Component& toggle = *At("Canvas/Dialog/Mute").GetComponent<Toggle>();
    // The comparison covers the whole value, so the dump must keep the order of the calls and add
    // no keys the file lacked, such as an arg for Flag or a component for SetActive.
    const json dumped = toggle.typeInfo()->field("onValueChanged")->dump(toggle);
    EXPECT_EQ(dumped, json::parse(R"([{"target": "@Canvas/Dialog", "component": "Listener", "method": "Flag"},
                                      {"target": "@Canvas/Panel", "method": "SetActive"}])"));
}

TEST_F(SceneWidgets, CopiesCallIntoTheCopyAndTintTheirOwnPicture) {
    Open(DialogScene(kGoodYes));
    World& w = engine->world();
    GameObject& tmpl = w.CreateTemplate("Card");
    auto* own = tmpl.AddComponent<Listener>();
    GameObject& face = w.CreateTemplate("Face", &tmpl);
    auto* faceImage = face.AddComponent<Image>();
    auto* b = tmpl.AddComponent<Button>();
    b->targetGraphic = faceImage;
    // One binding points inside the template and the next outside it, because copying must treat
    // them differently.
    b->onClick.bindings().push_back(Bind(*own, "Listener", "Hit"));
    b->onClick.bindings().push_back(Bind(DialogListener(), "Listener", "Count"));

    GameObject& copy = w.Instantiate(tmpl, &At("Canvas"));
    auto* cb = copy.GetComponent<Button>();
    // The reference to the template's own Face has to become a reference to the copy's Face, or
    // the copy would tint the template's picture.
    EXPECT_EQ(cb->targetGraphic.get(), copy.FindChild("Face")->GetComponent<Image>());
    cb->Click();
    // The inner binding now reaches the copy's Listener. The outer one still reaches the dialog's,
    // where Count gets 0 because neither the binding nor the click supplies an argument.
    EXPECT_EQ(copy.GetComponent<Listener>()->calls, (Calls{"Hit"}));
    EXPECT_EQ(DialogListener().calls, (Calls{"Count:0"}));
}

}  // namespace
}  // namespace qw::test
