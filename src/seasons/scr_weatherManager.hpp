#pragma once
#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Switches the weather effects with the season: the old season's off, the new one's on. With
// reduced motion the falling petals, leaves and snow are not drawn; they still run, so their
// random draws and everything after them stay as they were.
class scr_weatherManager : public qw::Component {
  public:
    // Spring, summer, autumn and winter, in the order of the seasons.
    std::array<qw::Ref<qw::GameObject>, 4> currentWeather;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void ChangeSeason();

  private:
    bool hidden_ = false;
    std::vector<float> alphas_;  // each weather particle system's own, while hidden

    void Hide(bool hide);
};
