#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Readies copies of the run's effects when the scene loads. Creatures and pickups wake only when
// their platform first comes into play, and their first effect would otherwise be copied then.
class scr_effectWarmUp : public qw::Component {
  public:
    std::vector<qw::Ref<qw::GameObject>> effects;
    int copies = 2;

    void Awake() override;
};
