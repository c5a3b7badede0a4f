#pragma once
#include <vector>

#include "platform/render/geometry.hpp"
#include "platform/ui/ui_mapping.hpp"

namespace qw {

class GameObject;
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

// The laid-out objects under canvases, each parent first. A canvas adds its own children; the
// layout of every canvas collects them all. Its storage is kept, so steady frames allocate nothing.
class UiNodeList {
  public:
    UiNodeList();
    void Clear() { nodes_.clear(); }
    // The active children of root and theirs, on rootRect in canvas units mapped to the screen;
    // area is the canvas's screen pixels.
    void AddTree(GameObject& root, const Rect& rootRect, const UiMapping& toScreen, const Rect& area);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* Find(const GameObject& object) const;

    // Shows each selectable's state on its graphics, then draws the graphics in order.
    void Draw(UiPainter& painter) const;

  private:
    std::vector<UiNode> nodes_;
    void Visit(GameObject& object, const Rect& parent, const UiMapping& toScreen, int owner,
               const Rect& area);
};

}  // namespace qw
