#pragma once
#include "platform/core/component.hpp"

// Keeps its object at a side edge of the main camera's view, keeping y and z: the walls that hold
// the bunny in view, and the side limits of the platform chain. With `viewSize` set, the edge is
// the one the view has at that size (the narrowest view the run can get), whatever the view is now.
class scr_viewEdge : public qw::Component {
  public:
    float side = 1;      // -1 the left edge, +1 the right one
    float inset = 0;     // units inward from the edge; negative is outward
    float viewSize = 0;  // 0: the view's size now

    void Update() override;
};

// The x of that edge for a view centred on x with half height `halfHeight` at aspect `aspect`.
float ViewEdgeX(float centreX, float halfHeight, float aspect, float side, float inset);
