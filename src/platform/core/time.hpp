#pragma once
#include <cstdint>

namespace qw {

// Game time as the behaviours read it. The host advances it; inside a physics step the frame
// time reads as one fixed step and the time as that step's time.
class Time {
  public:
    static float deltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedStep();

    // Host side.
    struct State {
        double gameTime = 0;
        double fixedTime = 0;
        double accumulator = 0;
        double realTime = 0;
        float dt = 0;
        float unscaledDt = 0;
        float fixedStep = 0.02f;
        float timeScale = 1;
        std::int64_t frame = 0;
        bool inFixed = false;
    };
    static State& state();
    static void Reset(float fixedStep);
};

}  // namespace qw
