#pragma once
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/effects/animator.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "shared/game_types.hpp"

// The bunny: hops by itself, the player steers it left and right.
class scr_player : public qw::Component {
  public:
    // Callers check the result for null before using it.
    static scr_player* instance();

    // This value and the next two are starting values, replaced from the speed table when
    // SpeedLevel runs.
    float speedLaunchY = 25;
    float speedDeccelerateY = 40;
    float speedX = 60;
    // Platform contacts since the last rise in speed level.
    float speedLvlSteps = 0;
    qw::Vector2 iPx;
    playerState hopState = playerState::falling;
    // True from touchdown until the squash is complete, not until the bunny leaves the platform.
    bool grounded = false;
    bool hopFlag = false;
    float directionX = 1;
    bool owlMode = false;
    bool kangarooMode = false;
    float chickenHop = 0;
    int score = 0;
    // The velocity in units per second, built in Update and applied in FixedUpdate.
    qw::Vector2 moveDirection;
    qw::Ref<qw::GameObject> ptcl_rockBreak;
    std::array<bool, kProductCount> pUpActivated{};
    qw::Ref<qw::Rigidbody2D> bunnyRigidbody;
    qw::Ref<qw::GameObject> bunnySprite;
    qw::Ref<qw::Animator> playerAnim;
    // Touchdowns on a platform in this run, for the run report.
    int landings = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(qw::GameObject& other) override;
    void OnDestroy() override;

    void MoveTouchLeft() { iPx.x = -0.3f; }
    void MoveTouchRight() { iPx.x = 0.3f; }
    void MoveTouchNone() { iPx.x = 0; }
    void MoveTouchLeftTutorial() { iPx.x = -0.35f; }
    void MoveTouchRightTutorial() { iPx.x = 0.35f; }

    void SpeedLevel();
    void IncreaseSpeed();
    // The run's speed level, as the gauge shows it; 0 without a gauge.
    static int speedLevelNow();
    // The only writer of the level: it goes onto the gauge, if there is one, for every reader.
    static void SetSpeedLevel(int level);

    void ActivateKangaroo();
    void ActivateOwl();
    // The height achievements, every frame after the score.
    void HopAchievements();

    // Has no range check: the id must be below kProductCount.
    bool powerUp(productID id) const { return pUpActivated[static_cast<std::size_t>(id)]; }

  private:
    void Move();
    void Hopping();
    void MoveX();
    void UpdateScore();
    void Land(qw::GameObject& platform);
    void GaugeAwake();
    void GaugeStarted();
};
