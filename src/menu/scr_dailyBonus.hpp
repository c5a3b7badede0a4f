#pragma once
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "shared/game_events.hpp"

// The daily bonus panel: carrots once per counted day, more for a longer streak. Shown inactive in
// the menu scene and made active by the menu or the control choice; it starts once per scene load.
class scr_dailyBonus : public qw::Component {
  public:
    static inline qw::Event& OnCarrotDailyBonus = GameEvents::OnCarrotDailyBonus;

    qw::Ref<qw::GameObject> GRP_mainMenu;
    qw::Ref<qw::Text> tmp_number;
    qw::Ref<qw::Text> tmp_number2;
    qw::Ref<qw::Text> tmp_tomorrowNumber;

    void Start() override;

    void DisplayBonus();
    // Pays on every call: the panel's button is what keeps a player from claiming twice.
    void GiveBonus();

  private:
    QW_REFLECTED;
    bool displayedToday = false;

    int CarrotsToAdd() const;
    void DelayedDestroy();
};
