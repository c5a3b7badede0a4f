#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/ui_rect.hpp"

namespace qw {

class World;
class GameObject;
class Canvas;
class Graphic;
class Selectable;

// One interface object of this frame, in drawing order (canvases by sorting order, then each
// hierarchy parent first). Pointers are good for the frame they were built in only.
struct UiNode {
    GameObject* object = nullptr;
    UiRect rect;      // screen pixels, origin bottom left
    float scale = 1;  // screen pixels per canvas unit, the object's own scale included
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
};

// Lays out every active canvas of the world for a screen size. Rebuilt when asked; its storage
// is kept, so steady frames allocate nothing.
class UiLayout {
  public:
    UiLayout();
    void Build(World& world, Vector2 screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* Find(const GameObject& object) const;

  private:
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    void Visit(GameObject& object, const UiRect& parent, const UiMapping& toScreen);
};

}  // namespace qw
