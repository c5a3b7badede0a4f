#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/named_enum.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

inline constexpr EnumNames<CameraClearFlags, 3> kCameraClearFlagsNames{"CameraClearFlags",
                                                                       {"SolidColor", "Depth", "Nothing"}};

template <>
struct FieldTraits<CameraClearFlags> : NamedEnumTraits<kCameraClearFlagsNames> {};

// An orthographic 2D view looking down +z. It ignores its own rotation: the game never turns one.
class Camera : public Component {
  public:
    bool orthographic = true;    // the only kind drawn; kept so scenes can say so
    float orthographicSize = 5;  // half the visible height, in units
    Rect rect{0, 0, 1, 1};       // viewport, fractions of the screen, origin bottom left
    float depth = 0;             // lower depths draw first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask = 0xffffffffu;  // bit per object layer
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera"; without one the first enabled camera; or null.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then enabling order); fills out.
    static void AllCameras(std::vector<Camera*>& out);

    // The viewport in screen pixels, origin bottom left.
    Rect pixelRect() const;
    // Width over height of the view: the viewport's own unless fixed with SetAspect.
    float aspect() const;
    void SetAspect(float widthOverHeight) { fixedAspect_ = widthOverHeight > 0 ? widthOverHeight : 0; }
    // Back to following the viewport's shape.
    void ResetAspect() { fixedAspect_ = 0; }
    // The visible area of the world at the camera's depth.
    Rect worldRect() const;
    float pixelsPerUnit() const;

    // Screen pixels (origin bottom left, z = distance in front of the camera) to world and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane straight into the screen; it ends at the far plane.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Whether a world rectangle at depth z is inside the view: overlap and near/far.
    bool Sees(const Rect& bounds, float z) const;
    bool Culls(int layer) const { return (cullingMask >> (layer & 31) & 1u) == 0; }

  private:
    float fixedAspect_ = 0;
};

}  // namespace qw
