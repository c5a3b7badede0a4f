/*
 * Turns SDL's mouse and finger events into the game's touches and mouse flags. Handle sorts the
 * events, converts positions to screen pixels and passes them to the press, move and release
 * methods, which write through InputState::SetTouch. A release in the same frame as its press is
 * queued in held_, or flagged for the mouse button, and BeginFrame delivers it one frame later.
 * The private button and finger flags follow the device, so they survive a Withhold of the frame's
 * state.
 */
#include "platform/input/pointer_input.hpp"

#include <optional>

namespace qw {

namespace {

// Gives nothing for a finger without an entry this frame; an ended touch still has one until the
// next InputState::BeginFrame.
std::optional<TouchPhase> PhaseOf(const InputState& state, int fingerId) {
    for (int i = 0; i < state.touchCount; ++i) {
        const Touch& t = state.touches[static_cast<std::size_t>(i)];
        if (t.fingerId == fingerId) return t.phase;
    }
    return std::nullopt;
}

}  // namespace

// The y axis is flipped after scaling: with a pointScale of 2 and a height of 1000 pixels, the
// point (50, 100) becomes (100, 800).
Vector2 WindowToScreen(float x, float y, const ScreenState& screen) {
    return {x * screen.pointScale, static_cast<float>(screen.height) - y * screen.pointScale};
}

Vector2 TouchToScreen(float x, float y, const ScreenState& screen) {
    return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
}

// If this ran before InputState::BeginFrame, the mouseUp flag and the ended touches set here would
// be wiped before the game saw them.
void PointerInput::BeginFrame(InputState& state) {
    if (mouseReleaseHeld_) {
        state.mouseHeld = false;
        state.mouseUp = true;
        mouseReleaseHeld_ = false;
    }
    for (int i = 0; i < heldCount_; ++i) Deliver(state, held_[static_cast<std::size_t>(i)]);
    heldCount_ = 0;
}

void PointerInput::Handle(InputState& state, const SDL_Event& event, const ScreenState& screen) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(state, event.button, screen);
            break;
        case SDL_MOUSEMOTION:
            MouseMoved(state,
                       WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                      screen),
                       event.motion.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_FINGERDOWN:
            FingerDown(state, event.tfinger.fingerId,
                       TouchToScreen(event.tfinger.x, event.tfinger.y, screen));
            break;
        case SDL_FINGERMOTION:
            // Motion of a finger that has no number, such as one forgotten by CancelAll, is
            // ignored.
            if (const int f = GameFinger(event.tfinger.fingerId); f >= 0)
                state.SetTouch(f, TouchToScreen(event.tfinger.x, event.tfinger.y, screen), TouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            FingerUp(state, event.tfinger.fingerId, TouchToScreen(event.tfinger.x, event.tfinger.y, screen));
            break;
        default:
            break;
    }
}

void PointerInput::MouseButton(InputState& state, const SDL_MouseButtonEvent& e, const ScreenState& screen) {
    if (e.button != SDL_BUTTON_LEFT) return;
    const Vector2 p = WindowToScreen(static_cast<float>(e.x), static_cast<float>(e.y), screen);
    // On a touch screen SDL also reports the first finger as a mouse; the finger itself comes
    // through the touch events, so such a "mouse" only moves the pointer and its button.
    if (e.type == SDL_MOUSEBUTTONDOWN)
        MousePressed(state, p, e.which != SDL_TOUCH_MOUSEID);
    else
        MouseReleased(state, p);
}

void PointerInput::MouseMoved(InputState& state, Vector2 p, bool realMouse) {
    state.mousePosition = {p.x, p.y, 0};
    if (realMouse && mouseFinger_ && !mouseReleaseHeld_) state.SetTouch(0, p, TouchPhase::Moved);
}

void PointerInput::MousePressed(InputState& state, Vector2 p, bool realMouse) {
    state.mousePosition = {p.x, p.y, 0};
    // A second press while the button is down only moves the pointer, so mouseDown is not raised
    // twice for one hold.
    if (mouseButton_) return;
    mouseButton_ = true;
    state.mouseHeld = state.mouseDown = true;
    if (realMouse) {
        state.SetTouch(0, p, TouchPhase::Began);
        mouseFinger_ = true;
    }
}

void PointerInput::MouseReleased(InputState& state, Vector2 p) {
    state.mousePosition = {p.x, p.y, 0};
    if (!mouseButton_) return;
    mouseButton_ = false;
    // The press edge decides: a click within one frame shows mouseDown now and mouseUp in the
    // next. mouseHeld stays true until then.
    if (state.mouseDown) {
        // Pressed this very frame: let the press be seen first.
        mouseReleaseHeld_ = true;
        if (mouseFinger_ && heldCount_ < kMaxReleases)
            held_[static_cast<std::size_t>(heldCount_++)] = {0, p, false};
        mouseFinger_ = false;
        return;
    }
    state.mouseHeld = false;
    state.mouseUp = true;
    if (mouseFinger_) state.SetTouch(0, p, TouchPhase::Ended);
    mouseFinger_ = false;
}

// Takes the lowest free number for the SDL finger. When all ten are taken the finger is ignored,
// and its later motion and release find no number either.
void PointerInput::FingerDown(InputState& state, SDL_FingerID id, Vector2 position) {
    if (GameFinger(id) >= 0) return;
    for (int f = 0; f < InputState::kMaxTouches; ++f) {
        // Both tests are needed: fingerUsed_ still knows a finger whose touch Withhold cleared,
        // while PhaseOf finds the mouse's finger 0, which never sets fingerUsed_.
        const auto slot = static_cast<std::size_t>(f);
        // A number still on screen (the mouse's finger 0, a finger lifted this frame) is not free.
        if (fingerUsed_[slot] || PhaseOf(state, f)) continue;
        fingerUsed_[slot] = fingerDown_[slot] = true;
        sdlFinger_[slot] = id;
        state.SetTouch(f, position, TouchPhase::Began);
        return;
    }
}

void PointerInput::FingerUp(InputState& state, SDL_FingerID id, Vector2 position) {
    const int f = GameFinger(id);
    if (f < 0) return;
    // SDL's id is let go at once, so a new finger may come with the same id, while the game's
    // number stays used until Deliver.
    fingerDown_[static_cast<std::size_t>(f)] = false;
    const Release release{f, position, true};
    // A tap within frame 1 shows Began in frame 1 and Ended in frame 2; its number can be given
    // out again in frame 3.
    if (PhaseOf(state, f) == TouchPhase::Began && heldCount_ < kMaxReleases) {
        held_[static_cast<std::size_t>(heldCount_++)] = release;
        return;
    }
    Deliver(state, release);
}

int PointerInput::GameFinger(SDL_FingerID id) const {
    for (int f = 0; f < InputState::kMaxTouches; ++f) {
        const auto slot = static_cast<std::size_t>(f);
        // sdlFinger_ keeps old ids after a lift, so an id counts only while its slot is down.
        if (fingerDown_[slot] && sdlFinger_[slot] == id) return f;
    }
    return -1;
}

void PointerInput::Deliver(InputState& state, const Release& release) {
    state.SetTouch(release.fingerId, release.position, TouchPhase::Ended);
    // The mouse's finger 0 is not tracked in fingerUsed_, and clearing the slot for it could free
    // a number that a real finger holds.
    if (release.touch) fingerUsed_[static_cast<std::size_t>(release.fingerId)] = false;
}

void PointerInput::CancelAll(InputState& state) {
    for (int i = 0; i < state.touchCount; ++i) {
        Touch& t = state.touches[static_cast<std::size_t>(i)];
        // A touch that already ended keeps its proper end; the others become canceled, and the
        // next InputState::BeginFrame removes both kinds.
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    }
    fingerUsed_.fill(false);
    fingerDown_.fill(false);
    // Held releases are dropped, since delivering them next frame would add an Ended touch for a
    // finger already reported as canceled.
    heldCount_ = 0;
    mouseReleaseHeld_ = false;
    mouseFinger_ = false;
    mouseButton_ = false;
    state.mouseHeld = false;  // no release: nothing was let go on purpose
}

}  // namespace qw
