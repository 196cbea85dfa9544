#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class JointRig;
class SceneObject;
}  // namespace engine

namespace content {

// The robot's sky dive on its rig: the arched free fall and its two stunts (a tuck and a
// diver's reach) as "SkyStunt" goes 0, 0.5, 1 while "Skydive" holds, the glide under the
// canopy with its hands on the toggles ("Glide"), and the crouch of the landing, whose key
// frame lets the chute go ("DropParachute"). Equip adds the poses, the animator's states and
// this component, which picks the stunt pose.
class SkyDivePoses : public engine::Component {
 public:
  static void Equip(engine::SceneObject& robot);

  void OnActivate() override;
  void OnLateFrame() override;

 private:
  engine::Handle<engine::Animator> animator_;
  engine::Handle<engine::JointRig> rig_;
};

}  // namespace content
