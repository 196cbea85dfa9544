#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/economy/Items.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MainManager;

// The end-of-level screen of a won level, in three steps: the victory panel (the level's
// figures and an offer of 1000 coins for a video), the complete panel (the reward, with its
// own offer to double it), and the panel that offers a robot set to try.
class VictoryScreenHandler : public engine::Component {
 public:
  static constexpr int kVideoCoins = 1000;

  // Configured.
  engine::Handle<MainManager> _mainManager;
  engine::Handle<engine::Text> totalRobotKilledText, totalCarsDestroyedText, coinsEarnedText, totalScoreText;
  engine::Handle<engine::SceneObject> victoryPanel, completePanel, tryItemPanel, videoNotAvailablePanel,
      coinsRewardPopup;
  engine::Handle<engine::AudioSource> mainAudioSource;
  // The robot sets offered on the last panel, and the sound of an unlock.
  std::vector<Items> _items;
  int totalRobotSets = 0;
  std::shared_ptr<const engine::AudioClip> rewardClip;

  int totalScore = 0;

  // Looks through the loaded scenes on every call (nullptr when there is none).
  static VictoryScreenHandler* Instance();

  VictoryScreenHandler();

  void OnVictoryPanelNextBtnClick();
  void OnCompletePanelNextClick();
  void OnSkipTryThisBtnClick();
  void ShowVideoFor1000Coins();
  // The ads SDK's reward notice (any thread): only queues the reward for the main thread.
  void Give1000CoinsReward();

  void OnActivate() override;

 private:
  void Pay1000Coins();
};

}  // namespace game
