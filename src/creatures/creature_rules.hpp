#pragma once
// The numbers of a stomp, apart from the objects they act on.

// Extra launch speed a stomped chicken gives the bunny's next launch, at speed level `level`.
constexpr float ChickenSpring(int level, bool superChicken) {
    const float l = static_cast<float>(level);
    return superChicken ? 3.5f * l + 50 : 2 * l + 30;
}

struct Slowdown {
    int level;
    const char* message;
};

// The speed level after a turtle stomp at `level`, and the message that says so.
constexpr Slowdown TurtleSlowdown(int level, bool superClock) {
    if (superClock) return {level >= 2 ? level - 2 : 0, "MASSIVE\nGAME SLOWDOWN!!!"};
    return {level >= 1 ? level - 1 : level, "GAME\nSLOWDOWN"};
}
