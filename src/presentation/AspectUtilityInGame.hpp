#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/geometry.hpp"

namespace qw {
class Camera;
}

// Keeps the game camera at the shape the game was laid out for on desktops, with black bars
// filling the rest of the window. Phones always get the whole screen.
class AspectUtilityInGame : public qw::Component {
  public:
    float _wantedAspectRatio = 1.3f;  // width over height
    bool landscapeModeOnly = true;

    // One adaptation for the whole application.
    static bool _landscapeModeOnly;
    static float wantedAspectRatio;
    static qw::Ref<qw::Camera> cam;
    static qw::Ref<qw::Camera> backgroundCam;

    void Awake() override;
    // A desktop window can change size at any time (dragged, made full screen): the view is
    // adapted again to each new size. A phone's screen keeps its size and is never adapted.
    void Update() override;
    static void SetCamera();

    // The adapted viewport in screen pixels, for code that works inside it. They read `cam`;
    // without an adapted camera they describe the whole screen.
    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static qw::Rect screenRect();
    static qw::Vector3 mousePosition();
    static qw::Vector3 guiMousePosition();

  private:
    bool adapting_ = false;
    // The screen size the view was last adapted to.
    static int adaptedWidth_;
    static int adaptedHeight_;
};
