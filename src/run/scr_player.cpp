/*
 * Drives the bunny's hop. Each frame Update turns steering and hopState into moveDirection, and
 * FixedUpdate hands that velocity to the body. The states run in a circle: falling until a
 * platform contact, resetting while the bunny squats, hopping until the rise is used up, then
 * falling again. Landings also count toward the next speed level, which is stored on the
 * speedometer and picks the launch, deceleration and sideways speeds from kSpeedTable.
 */
#include "run/scr_player.hpp"

#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/system/random.hpp"
#include "run/player_platform_contact.hpp"
#include "run/player_rides.hpp"
#include "run/scr_btnPause.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"
#include "run/speed_table.hpp"
#include "services/climb_reports.hpp"
#include "services/profile_link.hpp"
#include "shared/control_choice.hpp"
#include "shared/game_events.hpp"
#include "shared/instance.hpp"
#include "shared/physics_layers.hpp"

using qw::Vector3;

namespace {
constexpr float kFallCap = -50;
}  // namespace

scr_player* scr_player::instance() {
    return qw::InstanceOf<scr_player>();
}

QW_COMPONENT(scr_player) {
    type.QW_FIELD(speedLaunchY)
        .QW_FIELD(speedDeccelerateY)
        .QW_FIELD(speedX)
        .QW_FIELD(speedLvlSteps)
        .QW_FIELD(iPx)
        .QW_FIELD(hopState)
        .QW_FIELD(grounded)
        .QW_FIELD(hopFlag)
        .QW_FIELD(directionX)
        .QW_FIELD(owlMode)
        .QW_FIELD(kangarooMode)
        .QW_FIELD(chickenHop)
        .QW_FIELD(score)
        .QW_FIELD(moveDirection)
        .QW_FIELD(ptcl_rockBreak)
        .QW_FIELD(bunnySprite)
        .QW_FIELD(landings)
        .QW_METHOD(MoveTouchLeft)
        .QW_METHOD(MoveTouchRight)
        .QW_METHOD(MoveTouchNone)
        .QW_METHOD(MoveTouchLeftTutorial)
        .QW_METHOD(MoveTouchRightTutorial)
        .QW_METHOD(SpeedLevel)
        .QW_METHOD(IncreaseSpeed)
        .QW_METHOD(ActivateKangaroo)
        .QW_METHOD(ActivateOwl);
}

void scr_player::Awake() {
    // From the first frame on: a gauge of the same scene may start before this bunny does.
    GameEvents::SpeedGaugeAwake.Add(this, &scr_player::GaugeAwake);
    GameEvents::SpeedGaugeStarted.Add(this, &scr_player::GaugeStarted);
}

void scr_player::Start() {
    bunnyRigidbody = GetComponent<qw::Rigidbody2D>();
    if (qw::GameObject* visual = bunnySprite.get()) playerAnim = visual->GetComponent<qw::Animator>();
    // Falling is the only state in which a platform contact counts as a touchdown, so the cycle
    // has to begin there.
    hopState = playerState::falling;
    hopFlag = true;
    directionX = 1;
    GameEvents::OnKangarooActivated.Add(this, &scr_player::ActivateKangaroo);
    GameEvents::OnOwlActivated.Add(this, &scr_player::ActivateOwl);
}

void scr_player::OnDestroy() {
    // The events are static and were given this object in Awake and Start, so each handler must
    // come off before the object goes.
    GameEvents::SpeedGaugeAwake.Remove(this, &scr_player::GaugeAwake);
    GameEvents::SpeedGaugeStarted.Remove(this, &scr_player::GaugeStarted);
    GameEvents::OnKangarooActivated.Remove(this, &scr_player::ActivateKangaroo);
    GameEvents::OnOwlActivated.Remove(this, &scr_player::ActivateOwl);
}

void scr_player::Update() {
    const mode m = scr_sceneManager::gameMode;
    // Move also runs in the market, where the hop state and scale keep changing while FixedUpdate
    // holds the body still.
    if (!scr_btnPause::IsPaused() && (m == mode::ingame || m == mode::market)) Move();
    UpdateScore();
    HopAchievements();
}

void scr_player::HopAchievements() {
    ReportHeight(score);
}

void scr_player::UpdateScore() {
    const float y = transform().position().y;
    // Out-of-range heights would make the conversion undefined; no climb gets near them.
    if (!std::isfinite(y) || std::fabs(y) > 1e9f) return;
    // The cast drops the fraction, so 12.9 scores 12; falling back to 11.8 gives 11 and leaves the
    // score at 12.
    const int h = static_cast<int>(y);
    if (h >= score) score = h;
}

void scr_player::Move() {
    if (owlMode) {
        // Staying in the hopping state during the flight keeps platform contacts from counting as
        // landings.
        hopState = playerState::hopping;
        if (moveDirection.y < 30) moveDirection.y += 100 * qw::Time::deltaTime();
        moveDirection.x = iPx.x * speedX;
    } else {
        Hopping();
    }
    MoveX();
}

void scr_player::Hopping() {
    const float dt = qw::Time::deltaTime();
    qw::Transform& t = transform();
    if (qw::Animator* anim = playerAnim.get()) {
        anim->SetFloat("jump", moveDirection.y);
        anim->SetBool("onGround", grounded);
    }

    // This is still the last frame's sideways speed, as MoveX runs afterwards; at exactly 0 the
    // bunny keeps the way it faced.
    if (moveDirection.x > 0) directionX = 1;
    if (moveDirection.x < 0) directionX = -1;

    switch (hopState) {
        case playerState::hopping:
            gameObject().SetLayer(PhysicsLayers::kBunnyRising);
            grounded = false;
            // With the header's defaults, 25 up and 40 per second taken off, the rise lasts about
            // 0.63 s and covers about 7.8 units.
            moveDirection.y -= speedDeccelerateY * dt;
            t.SetLocalScale({directionX, 1, 1});
            if (moveDirection.y < 0) hopState = playerState::falling;
            break;
        case playerState::falling: {
            // Cleared on each falling frame, so a bonus must be set after touchdown to reach the
            // next launch.
            chickenHop = 0;
            const Vector3 s = t.localScale();
            if (s.y < 1.15f) {
                // The width is 2 minus the height, so the body gets thinner as it stretches: y 1.1
                // goes with x 0.9.
                const float a = s.y + 2 * dt;
                t.SetLocalScale({(2 - a) * directionX, a, 1});
            }
            gameObject().SetLayer(PhysicsLayers::kBunnyFalling);
            // The fall gains speed 1.25 times as fast as the rise loses it: 50 per second for a
            // deceleration of 40.
            if (moveDirection.y > kFallCap) moveDirection.y += -1.25f * speedDeccelerateY * dt;
            // Never faster than the cap, also when a step would overshoot it.
            if (moveDirection.y < kFallCap) moveDirection.y = kFallCap;
            break;
        }
        case playerState::resetting:
            if (grounded) {
                moveDirection.y = 0;
                // The squat widens the body by 3 per second until it passes 1.4, about 0.18 s from
                // a width of 0.85, and the launch follows on the next frame. The absolute value is
                // needed because x carries the facing sign.
                const float s = std::fabs(t.localScale().x) + 3 * dt;
                t.SetLocalScale({s * directionX, 2 - s, 1});
                if (std::fabs(t.localScale().x) > 1.4f) grounded = false;
            } else {
                gameObject().SetLayer(PhysicsLayers::kBunnyRising);
                // At level 4 the kangaroo adds 1.5 * 4 + 7.5 = 13.5 to the launch speed.
                const float k =
                    kangarooMode && !owlMode ? 1.5f * static_cast<float>(speedLevelNow()) + 7.5f : 0;
                hopState = playerState::hopping;
                moveDirection.y = speedLaunchY + chickenHop + k;
            }
            break;
    }
}

void scr_player::MoveX() {
    // Every device's share of the steering arrives in one place; the control type picks which counts.
    const qw::Steering& steering = qw::Input::steering();
    switch (ControlChoice::currentController) {
        case ControlChoice::controlType::gamepad: {
            const float axis = steering.Horizontal();
            // The stick works as a switch: it steers only beyond 0.9, and then at the fixed touch
            // strength of 0.3.
            if (axis > 0.9f)
                MoveTouchRight();
            else if (axis < -0.9f)
                MoveTouchLeft();
            else
                iPx.x = 0;
            break;
        }
        case ControlChoice::controlType::tilt:
            iPx.x = steering.tilt.x;
            break;
        // Nothing to read here: iPx keeps what the last MoveTouch call put there.
        case ControlChoice::controlType::touch:
            break;
    }
    // Input longer than 1 is cut to length 1, so speedX stays the top sideways speed; a weaker
    // tilt passes unchanged.
    if (iPx.x * iPx.x + iPx.y * iPx.y > 1) {
        const float len = std::sqrt(iPx.x * iPx.x + iPx.y * iPx.y);
        iPx = iPx / len;
    }
    if (hopState == playerState::resetting)
        moveDirection.x = 0;
    else
        moveDirection.x = iPx.x * speedX;
}

void scr_player::FixedUpdate() {
    qw::Rigidbody2D* body = bunnyRigidbody.get();
    if (!body) return;
    if (scr_sceneManager::gameMode == mode::ingame) {
        body->SetVelocity(moveDirection);
    } else {
        // Hangs still; play moves the bunny by the velocity alone, so gravity stays off.
        body->SetVelocity({0, 0});
        body->SetGravityScale(0);
    }
}

void scr_player::OnCollisionEnter2D(qw::GameObject& other) {
    if (other.layer() != PhysicsLayers::kPlatform) return;
    // Hopping switches the layer one frame after the state, so both must say falling before a
    // contact is a touchdown.
    if (gameObject().layer() == PhysicsLayers::kBunnyFalling && hopState == playerState::falling) {
        if (!grounded) {
            const Vector3 p = transform().position();
            transform().SetPosition({p.x, other.transform().position().y, p.z});
        }
        moveDirection.x = 0;
        grounded = true;
        hopState = playerState::resetting;
        qw::CountUp(landings);
    }
    // Also reached when a second platform is touched during the squat; that adds a speed step but
    // no landing.
    if (hopState == playerState::resetting) Land(other);
}

void scr_player::Land(qw::GameObject& platform) {
    // Counted first so that this landing can itself raise the level; the coming launch then
    // already uses the new speeds.
    speedLvlSteps += 1;
    IncreaseSpeed();
    if (qw::AudioSource* boing = platform.GetComponent<qw::AudioSource>()) {
        boing->pitch = qw::Random::Range(1.0f, 3.0f);
        boing->volume = qw::Random::Range(0.25f, 0.5f);
        boing->Play();
    }
    // A rock breaks and a cloud starts fading in the same contact as the landing.
    CloudAndRockSteps(*this, platform);
}

int scr_player::speedLevelNow() {
    const scr_speedometer* gauge = scr_speedometer::instance();
    return gauge ? gauge->speedLvl : 0;
}

void scr_player::SetSpeedLevel(int level) {
    if (scr_speedometer* gauge = scr_speedometer::instance()) gauge->speedLvl = level;
}

void scr_player::GaugeAwake() {
    speedLvlSteps = 0;
}

// A gauge created in the market starts the run at level 1.
void scr_player::GaugeStarted() {
    if (scr_sceneManager::gameMode == mode::market) SetSpeedLevel(1);
    SpeedLevel();
}

void scr_player::SpeedLevel() {
    const int level = speedLevelNow();
    // A level outside the table leaves the three speeds as they were.
    if (level >= 0 && level <= kMaxSpeedLevel) {
        const SpeedRow& row = kSpeedTable[static_cast<std::size_t>(level)];
        speedLaunchY = row.speedLaunchY;
        speedDeccelerateY = row.speedDeccelerateY;
        speedX = row.speedX;
    }
    if (level == kMaxSpeedLevel) ReportMaxSpeedReached();
    if (qw::Camera* view = qw::Camera::main())
        if (qw::AudioSource* music = view->GetComponent<qw::AudioSource>()) music->pitch = MusicPitch(level);
}

void scr_player::IncreaseSpeed() {
    scr_speedometer* gauge = scr_speedometer::instance();
    if (!gauge) return;
    if (!SpeedLevelRises(speedLvlSteps, gauge->speedLvl, score)) return;
    // The gauge gets the new level first, because the announcement and SpeedLevel both read it
    // from there.
    SetSpeedLevel(gauge->speedLvl + 1);
    gauge->SpeedAnnouncement();
    SpeedLevel();
    speedLvlSteps = 0;
}

void scr_player::ActivateKangaroo() {
    StartKangarooRide(*this);
}

void scr_player::ActivateOwl() {
    StartOwlFlight(*this);
}
