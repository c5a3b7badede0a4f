#pragma once
#include <string>

#include "platform/render/font_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/render/text_style.hpp"

namespace qw {

// A label in the world, set at fontSize x characterSize / 10 units to the em, so fontSize 100
// with characterSize 0.1 gives one-unit letters. The drawn colour is `color` times the
// material colour.
class TextMesh : public Renderer {
  public:
    std::string text;
    FontRef font;  // empty: the default face
    int fontSize = 32;
    float characterSize = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1;
    bool richText = true;

    // Set by the code that owns a hint label, not by scene data: the words stay whole inside the
    // camera's view, moved in from a side edge, and fade out as they climb under the interface's
    // top band, `interfaceTop` units deep on the 1080 x 1920 frame the interface is laid out on.
    struct ViewFit {
        bool on = false;
        float interfaceTop = 0;
    };
    ViewFit viewFit;

    bool GetBounds(Rect& out) const override;
    void Draw(RenderContext& context, const Camera& camera) override;

    float lineHeight() const { return static_cast<float>(fontSize) * characterSize / 10.0f; }

  private:
    Vector2 drawnSize_;  // world units, from the last draw
    // Which text drawnSize_ belongs to, kept as a hash: copies made in play would otherwise
    // allocate on their first draw.
    std::size_t drawnText_ = 0;

    TextStyle Style(float pixels) const;
    // Where the words go on the screen and how much of them shows, by viewFit.
    Vector2 FittedAt(const Camera& camera, Vector2 at, Vector2 size, float* shown) const;
};

}  // namespace qw
