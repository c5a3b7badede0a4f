/*
 * Opens the target frames are drawn to and keeps its pixel size current. The constructor tries an
 * accelerated renderer, then a software one, and turns to an off-screen surface when no window
 * with a renderer comes of it. From then on a null window_ marks the headless case, which the
 * methods branch on. Size changes reach onResize through UpdateSize, or directly from Resize when
 * headless.
 */
#include "platform/render/window.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/engine.hpp"

namespace qw {

namespace {

bool SoftwareDriverAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// The software renderer draws into the window's surface. Left to itself, SDL on Linux opens a
// throwaway OpenGL context to decide whether to back that surface with a GL texture; under a
// virtual display that loads a software GL stack (a dozen threads, tens of MB) and, when it
// accepts, copies every frame once more. X11 shared memory shows the surface as it is.
void PreferPlainWindowSurface() {
    // Set only when nothing has chosen a value yet, so an explicit setting wins.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

Window::Window(WindowOptions o) : fullscreen_(o.fullscreen) {
    eventsInit_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!o.headless) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // The app loop paces frames itself.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoInit_ = true;
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           o.width, o.height, flags));
        }
        if (window_) {
            // Skipping this attempt leaves renderer_ null, which leads straight into the software
            // branch below.
            if (!o.softwareRenderer && !SoftwareDriverAsked())
                renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
            if (!renderer_) {
                PreferPlainWindowSurface();
                renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
            }
            // A window without a renderer cannot be drawn to. Dropping it makes window_ null, so
            // the off-screen path below takes over.
            if (!renderer_) window_.reset();
        }
        if (!window_) {
            // One line, then carry on drawing off screen: the game still runs and screenshots work.
            std::fprintf(stderr, "quarnwick: no display (%s); drawing off screen\n", SDL_GetError());
        }
    }
    if (!window_) {
        // The surface must hold the largest later frame, as Resize never remakes it. Width 540
        // with roomWidth 1080 makes a surface 1080 wide and a frame of 540; with roomWidth 0 both
        // are 540.
        OpenHeadless(o.width, o.height, std::max(o.width, o.roomWidth), std::max(o.height, o.roomHeight));
    } else {
        // onResize is still empty during construction, so the owner has to read the first size
        // from width() and height().
        UpdateSize();
    }
    // SDL starts with blending off for fills and lines, so translucent ones would overwrite what
    // lies beneath.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

Window::~Window() {
    // The renderer goes before the surface or window it draws into, and all three before the
    // subsystems are shut down. Left to the member destructors, they would be freed only after SDL
    // had quit video.
    renderer_.reset();
    target_.reset();
    window_.reset();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eventsInit_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Window::OpenHeadless(int width, int height, int roomWidth, int roomHeight) {
    // The frame is the surface's top left corner, where SDL's rows begin.
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, roomWidth, roomHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target_) throw std::runtime_error(std::string("cannot create the frame surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    if (!renderer_)
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    width_ = width;
    height_ = height;
    pixelsPerPoint_ = 1;
}

// Reads the drawable size in pixels, falling back to the window's size in points if the renderer
// reports none.
void Window::UpdateSize() {
    if (!window_) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const int w = pw > 0 ? pw : ww, h = ph > 0 ? ph : wh;
    // 1080 pixels across 540 points gives 2. This is set before the early return, so it is
    // refreshed even when the pixel size has not changed.
    pixelsPerPoint_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    // ToggleFullscreen and Resize call this directly and SDL's size event may follow. The second
    // call finds the same size and stops here, so onResize is not repeated.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    if (onResize) onResize(width_, height_);
}

// Wraps the event so that both entry points share one set of rules; whether it was used up is not
// passed on.
void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window = event;
    HandleEvent(e);
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateSize();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
                return true;
            }
            return false;
        case SDL_KEYDOWN:
            // Ignoring key repeats keeps a held F11 from flipping the mode back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                ToggleFullscreen();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void Window::PollEvents(Engine& engine) {
    if (!eventsInit_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The result is ignored on purpose of the loop below: listeners also get events the window
        // has used up.
        HandleEvent(e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine.QueueFocus(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            engine.QueueFocus(false);
        // A listener must not add another during its call, since growing the vector would
        // invalidate this loop.
        for (auto& l : listeners_) l(e);
    }
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateSize();
}

void Window::Resize(int width, int height) {
    if (window_) {
        SDL_SetWindowSize(window_.get(), width, height);
        UpdateSize();
        return;
    }
    // The frame must stay inside the surface and be at least one pixel: on a surface 1080 wide,
    // 2000 becomes 1080 and 0 becomes 1. Unlike UpdateSize, this calls onResize even for an
    // unchanged size.
    width_ = std::clamp(width, 1, target_->w);
    height_ = std::clamp(height, 1, target_->h);
    if (onResize) onResize(width_, height_);
}

void Window::Present() {
    if (window_) SDL_RenderPresent(renderer_.get());
}

SurfacePtr Window::ReadPixels() const {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    if (target_) {
        // The blit starts at the top left and is clipped to the output's size, so spare room
        // beyond the current frame stays out of the picture. It also converts ARGB to RGBA.
        if (SDL_BlitSurface(target_.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
        return out;
    }
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0)
        return nullptr;
    return out;
}

}  // namespace qw
