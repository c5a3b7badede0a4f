/*
 * Each draw call appends a copy of its arguments to the list for its kind and a prefixed name to
 * order, which keeps the sequence across the three kinds. Records pile up over successive draws
 * until Clear is called, so a test can compare one draw with the next.
 */
#pragma once
// A painter that writes down what it is asked to draw.
#include <string>
#include <vector>

#include "platform/ui/ui_painter.hpp"

namespace qw::test {

class RecordingPainter : public UiPainter {
  public:
    struct Sprite {
        Rect rect;
        std::string sprite;
        Color color;
    };
    struct Sliced {
        Rect rect;
        std::string sprite;
        SliceBorder border;
        float pixelScale;
        Color color;
    };
    struct Label {
        std::string text;
        TextStyle style;
        Vector2 at;
        Vector2 anchor;
        float scale;
    };
    std::vector<Sprite> sprites;
    std::vector<Sliced> sliced;
    std::vector<Label> labels;
    std::vector<std::string> order;  // sprite names and label texts as drawn
    // Reported for every sprite whatever its name. Clear leaves it as it is.
    Vector2 spriteSize{200, 100};

    void DrawSprite(const Rect& rect, const SpriteRef& sprite, Color color) override {
        sprites.push_back({rect, sprite.name, color});
        order.push_back("sprite:" + sprite.name);
    }
    void DrawSliced(const Rect& rect, const SpriteRef& sprite, const SliceBorder& border, float pixelScale,
                    Color color) override {
        sliced.push_back({rect, sprite.name, border, pixelScale, color});
        order.push_back("sliced:" + sprite.name);
    }
    Vector2 SpriteSize(const SpriteRef&) override { return spriteSize; }
    void DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                  float scale) override {
        // The view is copied into a string because the record may outlive the caller's text.
        labels.push_back({std::string(text), style, at, anchor, scale});
        order.push_back("text:" + std::string(text));
    }
    void Clear() {
        sprites.clear();
        sliced.clear();
        labels.clear();
        order.clear();
    }
};

}  // namespace qw::test
