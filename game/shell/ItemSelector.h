#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class VictoryScreenHandler;

// The end-of-level offer of a legendary robot set, unlocked in stages: each level won fills
// the set's meter by one stage, for a video or for free; the last stage makes the set the
// player's own and puts it on. The stage reached lasts across runs.
class ItemSelector : public engine::Component {
 public:
  ItemSelector();

  // Searches the loaded scenes on every call.
  static ItemSelector* Instance();

  // ---- configured in the scene ----
  engine::Handle<VictoryScreenHandler> _victoryScreenHandler;  ///< robot sets, sound, no-video panel
  engine::Handle<engine::Text> headingText, itemName, fillPercentageText;
  engine::Handle<engine::Image> itemImage;  ///< filled as the meter rises
  engine::Handle<engine::SceneObject> robotUnlockedPanel, commonBtnsPanel, videoRewardBtnPanel, playBtn;
  float itemFillAmount = 0.05f;   ///< fill speed factor
  std::vector<float> fillStages;  ///< the fill after each stage, rising; the last completes the set

  // ---- state ----
  int currStage = 0;
  int robotSetIndex = 1;
  int currRobotToUnlock = 1;
  bool startFilling = false;
  float fillPercentage = 0.0f;

  // The free fill button.
  void FillItem();
  // The video fill button.
  void OnFillRobotBtnClick();

  void OnActivate() override;
  void OnFrame() override;

 private:
  VictoryScreenHandler* Victory() const { return _victoryScreenHandler.Get(); }
  void StartFill();
  void Unlock();
  bool filledThisVisit_ = false;
};

}  // namespace game
