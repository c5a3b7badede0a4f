#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace qw {

// A self-test behaviour for fixture scenes: it exercises delayed calls, routines, copies and
// contact hooks and writes what happened to the debug log ("probe <label>: ..."), so a run of
// the binary can be checked from its dump.
class HostProbe : public Component {
  public:
    std::string label = "probe";
    float invokeDelay = -1;  // < 0: no delayed call
    float routineStep = -1;  // < 0: no routine
    int routineSteps = 3;
    Ref<GameObject> copyTemplate;  // copied once at Start when set
    Vector3 copyAt;
    bool logContacts = true;
    int contacts = 0;
    int triggers = 0;
    int delayedCalls = 0;
    int routineTicks = 0;

    void Start() override;
    void OnCollisionEnter2D(GameObject& other) override;
    void OnTriggerEnter2D(GameObject& other) override;
    void Delayed();

  private:
    Routine Tick();
    void Note(const std::string& what) const;
};

}  // namespace qw
