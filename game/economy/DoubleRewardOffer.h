#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The level-complete panel's offer: watch a video and the level's points are paid once more
// as coins. It pays once per level, however many videos are watched, and nothing for a video
// closed early.
class DoubleRewardOffer : public engine::Component {
 public:
  static constexpr double kSuccessSeconds = 2.5;

  // Configured.
  engine::Handle<engine::SceneObject> doubleRewardBtn;
  engine::Handle<engine::Text> levelReardText;              ///< optional
  engine::Handle<engine::SceneObject> success2xReward;      ///< optional
  engine::Handle<engine::SceneObject> videoNotAvailablePanel;  ///< optional: shown when no video can play

  // Looks through the loaded scenes on every call (nullptr when there is none).
  static DoubleRewardOffer* Instance();

  DoubleRewardOffer();

  void WatchRewardedVideo();
  // The ads SDK's reward notice (any thread): only queues the reward for the main thread.
  void GiveDoubleReward();
  engine::Sequence Disable2xPanel();
  bool Paid() const { return paid_; }

 private:
  void PayDouble();
  bool paid_ = false;
};

}  // namespace game
