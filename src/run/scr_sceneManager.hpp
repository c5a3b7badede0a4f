#pragma once
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/game_mode.hpp"
#include "shared/game_events.hpp"
#include "shared/game_types.hpp"

// The run's game state: the mode of play and the season, both process-wide; it also keeps the
// screen awake, turns on the touch steering and pauses on Escape or when focus is lost.
class scr_sceneManager : public qw::Component {
  public:
    static inline mode& gameMode = GameMode::current;
    static inline int lbl_tutorialLimit = 500;
    static inline Season currentSeason = Season::spring;
    static inline qw::Event& SeasonChanged = GameEvents::SeasonChanged;

    qw::Ref<qw::GameObject> touchController;
    int seasonFlag = 250;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void ChangeSeason();
    void SeasonCheck();
};
