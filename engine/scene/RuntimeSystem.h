#pragma once
#include "engine/scene/SystemOrder.h"

namespace engine {

class Scene;

// An engine layer the frame loop drives (physics, animation, audio, the window front end).
// Each hook runs at its fixed place in the frame order; within a phase, systems run in the
// order of their Order() (see SystemOrder).
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual SystemOrder Order() const { return SystemOrder::FrontEnd; }
  virtual void OnInput() {}
  // After the components' physics-step callbacks: step the world and deliver its contacts.
  virtual void OnWorldStep(double /*step*/) {}
  // After timed sequences, before late callbacks: animation events, IK, root motion.
  virtual void OnAnimate(double /*scaledDelta*/) {}
  // After late callbacks: draw, play sound.
  virtual void OnPresent() {}
  // A scene went live (its objects created and activated, before their scene start).
  virtual void OnSceneLoaded(Scene&) {}
  virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace engine
