#pragma once
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "platform/core/handle.hpp"

namespace qw {

class SensorSweep;

// A contact that began during a step, kept by object handles so that anything destroyed before
// delivery is simply skipped.
struct BegunContact {
    Handle a;
    Handle b;
    bool sensor = false;
};

// Box2D reports begun contacts in the middle of its step, where no game code may run; this only
// writes them down for delivery after the step. Trigger entries the sweep already reported are
// left out.
class ContactRecorder : public b2ContactListener {
  public:
    ContactRecorder(std::vector<BegunContact>& queue, const SensorSweep& sweep)
        : queue_(queue), sweep_(sweep) {}
    void BeginContact(b2Contact* contact) override;

  private:
    std::vector<BegunContact>& queue_;
    const SensorSweep& sweep_;
};

}  // namespace qw
