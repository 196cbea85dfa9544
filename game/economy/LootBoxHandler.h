#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// A loot box that opens by itself when its scene starts: the lid opens, its coins come out
// (paid into the balance as they show, with the coin burst when the scene has a generator),
// the box goes, confetti, and the object is gone 9.5 s after the start.
class LootBoxHandler : public engine::Component {
 public:
  engine::Handle<engine::Animator> lootBoxAnimator;  ///< triggers "OpenBox" and "BoxOut"
  engine::Handle<engine::SceneObject> coinParticle, snowBoxContainer, confettiParticle;
  int reward = 0;                            ///< coins the box holds, paid once when they show
  bool unscaledTime = false;                 ///< counts real time: for a box over a stopped game
  engine::Handle<engine::Text> rewardText;   ///< optional: shows the reward ("+50")

  void OnSceneStart() override;
  // Hidden before it was done (the screen away for an intro), it opens again from the start
  // when shown; its coins are paid only once.
  void OnActivate() override;

 private:
  engine::Sequence Open();
  bool started_ = false, done_ = false, paid_ = false;
};

}  // namespace game
