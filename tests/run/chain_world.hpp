/*
 * Builds the world for the chain tests: Creator fills a level creator's pool with switched-off
 * platforms and ties its side limits to two boundary objects, and Platform places further ones by
 * hand. The random seed is fixed and the log is captured, so tests get repeatable draws and can
 * count error lines.
 */
#pragma once
// A run world with a platform pool, a level creator and a bunny standing where the test puts it.
#include <string>
#include <vector>

#include "platform/system/log.hpp"
#include "platform/system/random.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_platform.hpp"
#include "run_world.hpp"

namespace run_test {

class ChainWorld : public RunWorld {
  protected:
    ChainWorld() {
        qw::Random::InitState(7);
        qw::Debug::SetEcho(false);
        qw::Debug::Clear();
    }
    // The log is shared by the whole process, so its lines are dropped and echo is switched back
    // on for the tests that follow.
    ~ChainWorld() override {
        qw::Debug::Clear();
        qw::Debug::SetEcho(true);
    }

    // A chain platform; pooled ones wait inactive.
    qw::GameObject& Platform(const std::string& name, qw::Vector3 at = {}, bool active = true,
                             const std::string& tag = "Untagged") {
        qw::GameObject& o = world.CreateObject(name);
        o.tag = tag;
        o.SetLayer(8);
        o.transform().SetPosition(at);
        o.AddComponent<scr_platform>();
        if (!active) o.SetActive(false);
        return o;
    }
    // A level creator whose pool holds `size` plain platforms, with limits at +-14.
    scr_lvlCreator& Creator(int size) {
        // Pool entries are named by index and parked at (100, -100), well outside the limits.
        scr_lvlCreator& c = Add<scr_lvlCreator>("levelCreator");
        for (int i = 0; i < size; ++i)
            c.platformsPool.emplace_back(&Platform("pool" + std::to_string(i), {100, -100, 0}, false));
        left = &world.CreateObject("boundaryL");
        left->transform().SetPosition({-14, 0, 0});
        right = &world.CreateObject("boundaryR");
        right->transform().SetPosition({14, 0, 0});
        c.boundaryL = left;
        c.boundaryR = right;
        return c;
    }
    qw::GameObject& pool(scr_lvlCreator& c, int i) { return *c.platformsPool[static_cast<std::size_t>(i)]; }
    // Gives -1 for a platform that is not from the pool, such as one a test placed itself.
    static int IndexOf(const scr_lvlCreator& c, const qw::GameObject* o) {
        for (std::size_t i = 0; i < c.platformsPool.size(); ++i)
            if (c.platformsPool[i].get() == o) return static_cast<int>(i);
        return -1;
    }
    // Counts lines, not occurrences, since the last Clear, and looks at the whole log whatever the
    // severity.
    static int ErrorLines(std::string_view containing) {
        int n = 0;
        for (const auto& line : qw::Debug::Lines())
            if (line.find(containing) != std::string::npos) ++n;
        return n;
    }

    // Null until Creator has run; a second call makes new boundaries and points these at them.
    qw::GameObject* left = nullptr;
    qw::GameObject* right = nullptr;
};

}  // namespace run_test
