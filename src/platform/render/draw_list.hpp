#pragma once
#include <cstdint>
#include <vector>

namespace qw {

class Camera;
class Renderer;

// The renderers one camera draws this frame, in drawing order: render queue, sorting layer,
// sorting order, then farther before nearer, then the order they were gathered in. Its storage
// is kept from frame to frame.
class DrawList {
  public:
    struct Item {
        Renderer* renderer = nullptr;
        int queue = 0;
        int layer = 0;
        int order = 0;
        float distance = 0;  // along the camera's view
        std::uint32_t sequence = 0;
    };

    DrawList() { items_.reserve(2048); }
    void Clear() { items_.clear(); }
    // Gathers every live renderer the camera sees and sorts them.
    void Gather(const Camera& camera);
    void Add(const Item& item) { items_.push_back(item); }
    void Sort();
    const std::vector<Item>& items() const { return items_; }

  private:
    std::vector<Item> items_;
};

}  // namespace qw
