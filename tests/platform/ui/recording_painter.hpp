#pragma once
// A painter that writes down what it is asked to draw; every glyph is half its size wide and a
// line is its size tall.
#include <string>
#include <vector>

#include "platform/ui/ui_painter.hpp"

namespace qw::test {

class RecordingPainter : public UiPainter {
  public:
    struct Sprite {
        UiRect rect;
        std::string sprite;
        Color color;
    };
    struct Label {
        std::string text;
        int pixelSize;
        TextStyle style;
        Vector2 topLeft;
    };
    std::vector<Sprite> sprites;
    std::vector<Label> labels;
    std::vector<std::string> order;  // sprite names and label texts as drawn
    Vector2 spriteSize{200, 100};
    int measures = 0;

    void DrawSprite(const UiRect& rect, const SpriteRef& sprite, Color color) override {
        sprites.push_back({rect, sprite.name, color});
        order.push_back("sprite:" + sprite.name);
    }
    Vector2 SpriteSize(const SpriteRef&) override { return spriteSize; }
    Vector2 MeasureText(std::string_view text, const FontRef&, int px, const TextStyle&) override {
        ++measures;
        return {static_cast<float>(text.size()) * static_cast<float>(px) * 0.5f, static_cast<float>(px)};
    }
    float LineHeight(const FontRef&, int px) override { return static_cast<float>(px); }
    void DrawText(std::string_view text, const FontRef&, int px, const TextStyle& style,
                  Vector2 topLeft) override {
        labels.push_back({std::string(text), px, style, topLeft});
        order.push_back("text:" + std::string(text));
    }
    void Clear() {
        sprites.clear();
        labels.clear();
        order.clear();
    }
};

}  // namespace qw::test
