#pragma once
// A world for the sign-in components: the game's types, a scripted game-services provider pumped by
// the frame like the real one, and the signed-in flag as a fresh launch has it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/register_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/game_services_pump.hpp"
#include "platform/system/log.hpp"
#include "services/scr_services.hpp"
#include "support/fake_game_services.hpp"

namespace services_test {

class ServicesWorld : public ::testing::Test {
  protected:
    ServicesWorld() {
        qw::app::RegisterAllTypes();
        scr_services::gameServiceConnected = false;
        qw::ActiveGameServices::Bind(&services);
        engine.AddSystem(std::make_unique<qw::GameServicesPump>());
        qw::Debug::Clear();
    }
    ~ServicesWorld() override {
        qw::ActiveGameServices::Bind(nullptr);
        scr_services::gameServiceConnected = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 30.0);
    }
    static int LogLinesWith(std::string_view text) {
        int n = 0;
        for (const std::string& line : qw::Debug::Lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    qw::FakeGameServices services;
    qw::Engine engine;
    qw::World& world = engine.world();
};

}  // namespace services_test
