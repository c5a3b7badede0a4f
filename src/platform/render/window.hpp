#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/sdl_handles.hpp"

namespace qw {

class Engine;

struct WindowOptions {
    bool headless = true;
    int width = 540;  // portrait phone shape by default; headless, the frame's exact size
    int height = 960;
    // Headless: the largest size the frame will be given later (by Resize), so the surface made now
    // holds it. Zero: the size above.
    int roomWidth = 0;
    int roomHeight = 0;
    bool softwareRenderer = false;  // windowed: skip the accelerated renderer
    std::string title = "Quarnwick";
    bool fullscreen = false;
};

// The place frames are drawn to: a resizable high-DPI window with an SDL renderer, or, headless,
// a software renderer on a surface of a fixed size so screenshots need no display.
class Window {
  public:
    explicit Window(WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool headless() const { return !window_; }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // Size of the drawable area in pixels (larger than the window's points on high-DPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    // Drawable pixels per window point; mouse and touch events arrive in points.
    float pixelsPerPoint() const { return pixelsPerPoint_; }

    // The window's share of an event: close, resize and the F11 fullscreen key. Returns true for
    // the events it used up (the input layer may pass everything through here first).
    bool HandleEvent(const SDL_Event& event);
    // The same for a window event alone (the input reader's window hook).
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // Drains SDL's queue for programs without an input layer: the window's events, focus changes
    // to the engine, then every event to the listeners.
    void PollEvents(Engine& engine);
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Called with the new drawable size whenever it changes.
    std::function<void(int width, int height)> onResize;
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    void ToggleFullscreen();
    // A new size in pixels: the window's (which then reports its drawable size as usual), or the
    // headless frame's, within the room it was opened with.
    void Resize(int width, int height);
    bool fullscreen() const { return fullscreen_; }

    void Present();
    // The pixels of the last drawn frame as an RGBA32 surface; null when they cannot be read.
    SurfacePtr ReadPixels() const;

  private:
    WindowPtr window_;
    SurfacePtr target_;  // headless only
    RendererPtr renderer_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerPoint_ = 1;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool videoInit_ = false;
    bool eventsInit_ = false;

    void OpenHeadless(int width, int height, int roomWidth, int roomHeight);
    void UpdateSize();
};

}  // namespace qw
