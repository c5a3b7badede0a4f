#pragma once
// The settings screen: a modal panel over the menu or the paused run, drawn over everything. Its
// rows are the two volumes, the language, reduced motion, larger text and the three keys, and a
// slot for one more switch another part of the game may bring. Pointer, keyboard and gamepad
// reach every row: Up and Down move the marked row, Left and Right change it, Return or Space
// acts on it, Escape closes. While it is up, input reaches only the panel.
#include <functional>
#include <string>

#include "platform/engine/engine_system.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/render/screen_painter.hpp"

namespace qw {
struct InputState;
}

class SettingsScreen final : public qw::EngineSystem, public qw::ScreenPainter {
  public:
    enum Row {
        kSound,
        kMusic,
        kLanguage,
        kReducedMotion,
        kLargerText,
        kKeyLeft,
        kKeyRight,
        kKeyPause,
        kExtra
    };

    SettingsScreen();
    ~SettingsScreen() override;

    // The live screen, or null.
    static SettingsScreen* Instance();

    // Another on/off setting in the last row (the label is a source text of the catalogues).
    static void SetExtraSwitch(std::string label, std::function<bool()> get, std::function<void(bool)> set);

    void BeginFrame(qw::Engine& engine) override;
    void SceneUnloaded(qw::Engine& engine) override;
    void PaintScreen(qw::RenderContext& context) override;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }
    int focus() const { return focus_; }
    bool capturing() const { return capturing_; }

    // Answers this frame's pointer and keys if the screen is up, and takes them from the game.
    void CaptureInput(qw::InputState& input, float screenWidth, float screenHeight);

  private:
    bool open_ = false;
    int focus_ = kSound;
    bool capturing_ = false;  // waiting for the key of the focused key row
    std::string message_;

    int RowCount() const;
    void Step(int row, int by);
    void Activate(int row);
    void TakeKey(int scancode);
};
