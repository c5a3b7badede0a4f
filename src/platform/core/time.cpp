/*
 * Answers time queries from one shared state that the host fills in through state(). While inFixed
 * is set, time and delta come from the fixed-step fields instead of the frame's.
 */
#include "platform/core/time.hpp"

#include "platform/core/routine.hpp"

namespace qw {

namespace {
Time::State g_state;
}

Time::State& Time::state() {
    return g_state;
}

// The time scale survives a reset; the other fields go back to their defaults, except the step,
// which is given here.
void Time::Reset(float fixedStep) {
    const float scale = g_state.timeScale;
    g_state = State{};
    g_state.fixedStep = fixedStep;
    g_state.timeScale = scale;
}

float Time::deltaTime() {
    return g_state.inFixed ? g_state.fixedStep : g_state.dt;
}
float Time::fixedDeltaTime() {
    return g_state.fixedStep;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return g_state.inFixed ? g_state.fixedTime : g_state.gameTime;
}
float Time::unscaledDeltaTime() {
    return g_state.unscaledDt;
}
double Time::realtimeSinceStartup() {
    return g_state.realTime;
}
float Time::timeScale() {
    return g_state.timeScale;
}
void Time::SetTimeScale(float scale) {
    g_state.timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::frameCount() {
    return g_state.frame;
}
bool Time::inFixedStep() {
    return g_state.inFixed;
}

double RoutineClockNow() {
    return Time::timeAsDouble();
}

}  // namespace qw
