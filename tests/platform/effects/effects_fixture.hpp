#pragma once
// An engine with the effects types registered and stepped, and objects built the way scene
// files build them: fields first, then the object wakes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/engine/engine.hpp"

namespace qw::test {

class EffectsTest : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 30.0;

    EffectsTest() {
        qw::Registry::RegisterQueued();
        EffectsStepper::Install(engine);
    }

    template <class T>
    T& Make(const std::function<void(T&)>& setup, const char* name = "Effect") {
        GameObject& o = engine.world().CreateObject(name, nullptr, false);
        T& c = *o.AddComponent<T>();
        if (setup) setup(c);
        engine.world().ActivateCreated(o);
        return c;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    Engine engine;
};

}  // namespace qw::test
