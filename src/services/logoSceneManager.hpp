#pragma once
// Opens the game: sets the frame rate and signs in to the game services on its own.
#include "platform/core/component.hpp"

class logoSceneManager : public qw::Component {
  public:
    // The live one of the current scene; nullptr in a scene without one.
    static logoSceneManager* instance();

    void Awake() override;

    // Signs the local user in; success opens the gate of the unlock reports.
    void AutoLogIn();
};
