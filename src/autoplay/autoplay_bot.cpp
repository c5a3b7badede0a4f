/*
 * Plays the run by reading the live world. Each frame it gathers the active platforms, describes
 * the bunny's hop in a HopView and hands both to PlanSteer, whose -1, 0 or +1 goes out through the
 * control type in use. The frame count, the last steer and the height of the last landing carry
 * over between frames and start afresh in SceneLoaded. Component lookups go through a cache
 * indexed by object slot.
 */
#include "autoplay/autoplay_bot.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/physics/collider2d.hpp"
#include "run/scr_btnInventory.hpp"
#include "run/scr_cloud.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/control_choice.hpp"
#include "shared/physics_layers.hpp"

namespace {
// Long enough that the market can be seen at the start of a recorded run.
constexpr long kMarketFrames = 45;
constexpr float kTouchInput = 0.3f;
}  // namespace

AutoplayBot::AutoplayBot() {
    platforms_.reserve(512);
    parts_.reserve(8192);
}

// The returned reference points into parts_, which a later call may resize, so use it before
// calling PartsOf again.
const AutoplayBot::Parts& AutoplayBot::PartsOf(const qw::GameObject& object) {
    const qw::World& world = object.world();
    // The cache holds raw pointers, so a different world or a change in its components drops the
    // old entries. Zeroing the serials does that and keeps the vector's memory.
    if (partsWorld_ != world.id() || partsVersion_ != world.componentsVersion()) {
        partsWorld_ = world.id();
        partsVersion_ = world.componentsVersion();
        for (Parts& p : parts_) p.serial = 0;
    }
    const qw::Handle h = object.handle();
    if (h.index >= parts_.size()) parts_.resize(h.index + 1);
    Parts& p = parts_[h.index];
    // A slot can pass to another object; the serial tells the two apart and forces a new lookup.
    if (p.serial != h.serial) {
        p.serial = h.serial;
        p.collider = object.GetComponent<qw::Collider2D>();
        p.cloud = object.GetComponent<scr_cloud>();
    }
    return p;
}

void AutoplayBot::SceneLoaded(qw::Engine&) {
    framesInScene_ = 0;
    marketClosed_ = false;
    lastSteer_ = 0;
    // Stands for no landing yet; BeginFrame puts the bunny's own height in its place.
    groundY_ = -1e9f;
}

void AutoplayBot::CollectPlatforms(const qw::GameObject& object) {
    // An inactive object ends the walk here, so its children are left out too.
    if (!object.activeInHierarchy()) return;
    if (object.layer() == PhysicsLayers::kPlatform)
        if (const Parts& parts = PartsOf(object); parts.collider && !parts.collider->isTrigger()) {
            // The planner wants half the width: bounds from x = 2 to x = 8 give 3.
            const qw::Bounds2D b = parts.collider->bounds();
            const qw::Vector3 p = object.transform().position();
            const scr_cloud* cloud = parts.cloud;
            // A cloud that has begun to fade may be gone by the time the bunny comes down.
            if (!cloud || (!cloud->disappearFlag && cloud->alpha() >= 1))
                platforms_.push_back({p.x, p.y, 0.5f * (b.max.x - b.min.x), cloud == nullptr});
        }
    for (const qw::GameObject* child : object.children()) CollectPlatforms(*child);
}

void AutoplayBot::BeginFrame(qw::Engine& engine) {
    ++framesInScene_;
    scr_player* bunny = scr_player::instance();
    if (!bunny) return;

    // Frame 46 is the earliest that passes. AutoplayMarket presses on frames 8, 12 and so on up to
    // 44, so it has ten chances before the market closes.
    if (!marketClosed_ && framesInScene_ > kMarketFrames && scr_sceneManager::gameMode == mode::market) {
        if (qw::Toggle* market = scr_btnInventory::Toggle(); market && market->isOn()) {
            qw::PlayJournal::NoteCall(market->gameObject(), "Toggle", "SetIsOn", "false");
            market->SetIsOn(false);
        }
        // Set even when the toggle was missing or already off, so this is tried once per scene.
        marketClosed_ = true;
    }

    platforms_.clear();
    for (const qw::GameObject* root : engine.world().roots()) CollectPlatforms(*root);

    const qw::Vector3 at = bunny->transform().position();
    // While the bunny is in the air this keeps the height of the last landing, from which
    // PlanSteer judges what counts as higher.
    if (bunny->grounded) groundY_ = at.y;
    if (groundY_ < -1e8f) groundY_ = at.y;
    using Type = ControlChoice::controlType;
    const Type type = ControlChoice::currentController;

    HopView view;
    view.x = at.x;
    view.y = at.y;
    view.vy = bunny->moveDirection.y;
    view.state = bunny->hopState;
    view.grounded = bunny->grounded;
    view.launchY = bunny->speedLaunchY;
    view.deccelerateY = bunny->speedDeccelerateY;
    // Tilt is reckoned at full speedX, the other controls at 0.3 of it: a speedX of 60 gives the
    // planner 18 units a second.
    view.sideSpeed = (type == Type::tilt ? 1.0f : kTouchInput) * bunny->speedX;
    view.groundY = groundY_;
    const int steer = PlanSteer(view, platforms_);

    qw::InputState& input = qw::Input::state();
    // Touch is told only of a change in steer; the gamepad and tilt values are written each frame,
    // 0 included.
    switch (type) {
        case Type::touch:
            // Presses and releases, as fingers on the touch areas would make them.
            if (steer != lastSteer_) {
                const char* method =
                    steer < 0 ? "MoveTouchLeft" : (steer > 0 ? "MoveTouchRight" : "MoveTouchNone");
                qw::PlayJournal::NoteCall(bunny->gameObject(), "scr_player", method);
                if (steer < 0)
                    bunny->MoveTouchLeft();
                else if (steer > 0)
                    bunny->MoveTouchRight();
                else
                    bunny->MoveTouchNone();
            }
            break;
        case Type::gamepad:
            input.steering.scripted = static_cast<float>(steer);
            break;
        case Type::tilt:
            input.steering.tilt.x = static_cast<float>(steer);
            break;
    }
    lastSteer_ = steer;
}
