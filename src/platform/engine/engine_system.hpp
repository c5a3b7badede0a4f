#pragma once

namespace qw {

class Engine;

// A part of the engine that takes its turn in the frame (physics, input, audio, rendering).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}     // poll devices, before the focus hooks
    virtual void FixedStep(Engine&) {}      // after every FixedUpdate of one physics step
    virtual void LateFrame(Engine&) {}      // after LateUpdate, before destroys
    virtual void SceneUnloaded(Engine&) {}  // the old scene is gone, the new one not built yet
    virtual void SceneLoaded(Engine&) {}    // the new scene is built and awake
    // After the frame's update and its cost are taken, before drawing: work that no behaviour of
    // this frame waits for (the sounds handed to the device, sounds made ahead of their need).
    virtual void AfterUpdate(Engine&) {}
    virtual void Render(Engine&) {}
};

}  // namespace qw
