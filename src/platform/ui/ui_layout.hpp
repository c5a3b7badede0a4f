#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"
#include "platform/ui/ui_mapping.hpp"

namespace qw {

class World;
class GameObject;
class Canvas;
class Graphic;
class Selectable;
class UiPainter;

// One interface object of this frame, in drawing order (canvases by sorting order, then each
// hierarchy parent first). Pointers are good for the frame they were built in only.
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;        // screen pixels, origin bottom left
    float scale = 1;  // screen pixels per canvas unit, the object's own scale included
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    int owner = -1;  // the node of the nearest selectable at or above this one, -1 for none
    Rect area;       // the screen pixels of its canvas: nothing of it shows or is pressed outside
};

// Lays out canvases for a screen size. Its storage is kept, so steady frames allocate nothing.
class UiLayout {
  public:
    UiLayout();
    // Every active canvas of the world, in drawing order.
    void Build(World& world, Vector2 screen);
    void BuildCanvas(Canvas& canvas, Vector2 screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* Find(const GameObject& object) const;

    // Shows each selectable's state on its graphics, then draws the graphics in order.
    void Draw(UiPainter& painter) const;

  private:
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    void AddCanvas(Canvas& canvas, Vector2 screen);
    void Visit(GameObject& object, const Rect& parent, const UiMapping& toScreen, int owner,
               const Rect& area);
};

}  // namespace qw
