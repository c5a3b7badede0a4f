#pragma once
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/graphic.hpp"

namespace qw {

class Image;

// A widget the pointer can press. Its target graphic (by default the graphic on its own object)
// shows its state by a tint: normal, pressed, or disabled while not interactable.
class Selectable : public Component {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The target graphic as a picture, or null; game code swaps its sprite.
    Image* image() const;
    bool pressed() const { return pressed_; }
    // Held by something other than the pointer (a key that stands for the widget): it looks pressed.
    void SetHeldByKey(bool held) { heldByKey_ = held; }
    // Whether it is drawn pressed now: darker, and a little smaller, its pictures with it.
    bool ShowsPressed() const { return (pressed_ || heldByKey_) && IsInteractable(); }
    // Whether a press may start or end here now.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // For bindings: a button that switches itself off once it has been used.
    void SetInteractable(bool value) { interactable = value; }
    Color currentTint() const;
    // Shows the state on the graphics, before they are drawn.
    virtual void ShowState() const;

    // From the pointer router: a press began or ended on this widget; a click is a press that
    // ended on the widget it began on.
    void PointerDown() { pressed_ = true; }
    void PointerUp() { pressed_ = false; }
    virtual void PointerClick() {}

    // Makes an object beside the widget part of what the pointer presses: its words, the plate or
    // tile it sits on, and everything under that object. Set by the code that owns the widget; a
    // few per widget.
    void CoverWith(const GameObject& object);
    bool HasCover() const { return coverCount_ > 0; }
    // Whether the object is the widget's cover or inside it.
    bool Covers(const GameObject& object) const;

    void Awake() override;
    void OnDisable() override { pressed_ = heldByKey_ = false; }

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

  private:
    static constexpr int kMaxCover = 4;
    bool pressed_ = false;
    bool heldByKey_ = false;
    std::array<Handle, kMaxCover> cover_{};
    int coverCount_ = 0;
};

}  // namespace qw
