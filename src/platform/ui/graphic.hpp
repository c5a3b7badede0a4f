#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

class UiPainter;

// Something an interface object draws: a picture or a label. The colour is the one game code
// reads and writes; the selectable that uses this graphic multiplies in its state tint, and a
// toggle may hide its check graphic, without touching the colour.
class Graphic : public Component {
  public:
    Color color = Color::white();
    // A graphic that is a pointer target stops the pointer from reaching what lies below it,
    // even when nothing under it takes the press.
    bool raycastTarget = false;

    // Moves the colour's alpha to `alpha` over `duration` seconds, on real time when
    // ignoreTimeScale is set (so it runs while the game is paused). A new fade replaces a running
    // one and starts from the current alpha; a duration of 0 or less sets the alpha at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.running; }

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    // Colour, tint and visibility together, as drawn.
    Color drawColor() const;

    void Update() override;
    // Draws into a rectangle of screen pixels; `scale` is screen pixels per canvas unit.
    virtual void Draw(UiPainter& painter, const Rect& screenRect, float scale) const = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

  private:
    struct Fade {
        float from = 1, to = 1, elapsed = 0, duration = 0;
        bool realTime = false;
        bool running = false;
    };
    Fade fade_;
    Color tint_ = Color::white();
    bool shown_ = true;
};

}  // namespace qw
