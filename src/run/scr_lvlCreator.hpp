#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The run's pool of ready-made platforms and the side limits of the chain. A platform is free
// while its object is inactive.
class scr_lvlCreator : public qw::Component {
  public:
    static scr_lvlCreator* instance();

    std::vector<qw::Ref<qw::GameObject>> platformsPool;
    qw::Ref<qw::GameObject> boundaryL;
    qw::Ref<qw::GameObject> boundaryR;

    void Start() override;

    // A free platform for a successor with the bunny at height bunnyY, or null when every
    // drawable entry is in use (logged once per run; the caller tries again later).
    qw::GameObject* TakeCandidate(float bunnyY);
    bool IsFree(int index) const;
    // The x limits for new platforms; unbounded on a side without its marker.
    float leftLimit() const;
    float rightLimit() const;

    // The chain needs this many entries for its height bands.
    static constexpr int kMinPoolSize = 48;

  private:
    bool exhaustedLogged_ = false;
};
