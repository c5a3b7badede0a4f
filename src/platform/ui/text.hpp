#pragma once
#include <string>
#include <vector>

#include "platform/ui/graphic.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/text_anchor.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_assets.hpp"

namespace qw {

// A label. With richText on, <b>, <i>, <color=#rrggbb> and <size=N> style parts of it. It is laid
// out again only when its text, style, rectangle or scale change, so a steady label costs only
// its drawing.
class Text : public Graphic {
  public:
    std::string text;
    FontRef font;
    int fontSize = 48;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    void Draw(UiPainter& painter, const UiRect& screenRect, float scale) const override;

    static void Register();

  private:
    // What the last layout was made from; copies start with none.
    struct Cache {
        std::string source;
        TextStyle base;
        std::string fontName;
        TextAnchor alignment{};
        float lineSpacing = 0;
        bool richText = false;
        Vector2 size;
        float scale = 0;
        bool valid = false;
        std::string plain;
        std::vector<TextSpan> spans;
        TextLayout layout;
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) = delete;
    };
    mutable Cache cache_;
};

}  // namespace qw
