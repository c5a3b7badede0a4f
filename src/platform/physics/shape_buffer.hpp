#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace qw {

// Room for any shape a collider builds, on the stack: reshaping a fixture must not allocate.
struct ShapeBuffer {
    b2PolygonShape polygon;
    b2CircleShape circle;
};

}  // namespace qw
