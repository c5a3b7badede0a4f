#pragma once
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Switches the weather effects with the season: the old season's off, the new one's on.
class scr_weatherManager : public qw::Component {
  public:
    // Spring, summer, autumn and winter, in the order of the seasons.
    std::array<qw::Ref<qw::GameObject>, 4> currentWeather;

    void Start() override;
    void OnDestroy() override;
    void ChangeSeason();
};
