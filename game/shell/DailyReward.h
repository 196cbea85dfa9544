#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Week.h"

namespace game {

// The main menu's daily-reward calendar: day slots claimed one at a time, in order, each one
// `nextRewardDelay` hours after the last claim by the device clock. What was claimed and when
// lives in the store, so the calendar carries on after a restart.
class DailyReward : public engine::Component {
 public:
  DailyReward();

  // The first calendar in the loaded scenes, cached while it lives.
  static DailyReward* Instance();
  static void ResetForTests() { instance_.Reset(); }

  // ---- configured in the scene ----
  std::array<Week, 2> Weeks;  ///< the day count is the length of Weeks[0]
  std::vector<engine::Handle<engine::Button>> rewardButton;
  std::vector<engine::Handle<engine::SceneObject>> LockButton, SelectedButton, Collected;
  std::vector<engine::Handle<engine::Image>> dailyImage;
  std::vector<engine::Handle<engine::Text>> dailyReward, RewardText;
  engine::Handle<engine::SceneObject> ClaimBtn;
  engine::Handle<engine::SceneObject> rewardedPanel;  ///< pops up when a slot becomes claimable
  engine::Handle<engine::SceneObject> getRewardPopup;  ///< confirms a claim for 3 s
  engine::Handle<engine::Text> rewardText;
  engine::Handle<engine::Image> rewardImage;
  engine::Handle<engine::SceneObject> liveGarage;
  engine::Handle<engine::SceneObject> calendar;  ///< what Hide and Display switch
  engine::Handle<engine::Text> statusText;       ///< optional: ready, or how long to wait
  bool time = false;  ///< test switch: no first-start time, a second repeating check
  double nextRewardDelay = 23.0;
  float checkForRewardDelay = 1.0f;

  // ---- state ----
  int nextRewardIndex = 0;
  bool isRewardReady = false;
  bool isDeactivateGarage = false;

  void OnClaimButtonClick();
  void ClaimByRewarded();
  void CheckRewardType();
  void ActivateReward();
  void DeactivateReward();
  void ResetDailyReward();
  void Close();
  void Hide();
  void Display();
  void AdvanceHour();
  void AdvanceDay();
  void Init();

  int SlotCount() const { return static_cast<int>(Weeks[0].Rewarditems.size()); }

  void OnCreate() override;

 private:
  static engine::Handle<DailyReward> instance_;

  static engine::DateTime Now();
  // Hours since the stored claim time; a missing time counts as now. A time that cannot be
  // read, or one later than the clock, is replaced by now: the wait starts over instead of
  // holding the calendar shut.
  double ElapsedHours();
  void Check(bool oneShot);
  engine::Sequence RepeatingCheck();
  engine::Sequence HideGarageSoon();
  engine::Sequence RewardPopup(Rewarditem item);
  bool SlotReady(int slot) const;
  const Rewarditem* ItemFor(int slot) const;
  void ShowLooks();
  void ClearSlots();
  void RestoreGarage();
  void ShiftStoredTime(double hours);
  void SetClaimInteractable(bool interactable);
};

}  // namespace game
