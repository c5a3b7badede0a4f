#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/ui_node_list.hpp"

namespace qw {

class World;
class GameObject;
class Canvas;
class UiPainter;

// Lays out canvases for a screen size. Its storage is kept, so steady frames allocate nothing.
class UiLayout {
  public:
    UiLayout();
    // Every active canvas of the world, in drawing order.
    void Build(World& world, Vector2 screen);
    void BuildCanvas(Canvas& canvas, Vector2 screen);
    const std::vector<UiNode>& nodes() const { return nodes_.nodes(); }
    const UiNode* Find(const GameObject& object) const { return nodes_.Find(object); }

    // Shows each selectable's state on its graphics, then draws the graphics in order.
    void Draw(UiPainter& painter) const { nodes_.Draw(painter); }

  private:
    UiNodeList nodes_;
    std::vector<Canvas*> canvases_;
};

}  // namespace qw
