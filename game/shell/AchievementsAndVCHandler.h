#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/shell/DATA.h"

namespace game {

class DataHandler;

// The one way in to the video-coin balance, the video-card counters and the achievement
// counters of the run's in-memory record, and to the achievement claims. The counters the
// gameplay scenes raise go through the static Raise, which needs no handler in the scene.
class AchievementsAndVCHandler : public engine::Component {
 public:
  static constexpr int kAchievementCount = 10;
  static constexpr int kCardCount = 4;

  static engine::Handle<AchievementsAndVCHandler> Instance;
  static void ResetForTests() { Instance.Reset(); }

  engine::Handle<DataHandler> dataHandler;  ///< taken when the scene starts

  int VC();
  void SetVC(int value);
  // Adds to the balance, held to the int range.
  void AddVC(int amount);

  // In-memory counters.
  int DestroyTrafficCars();
  int Kill30Enemies();
  int OctopusKill30Enemies();
  int JetKills20();
  int MechBattleModePlay10Times();
  int _20RingsWithJet();
  int DriveMonsterTruck3min();  ///< seconds
  // Store totals (read only here).
  int Total5000Score();
  int _500kmDistance();
  int Play10LevelsCareerMode();

  // Videos watched for card 0..3 (VCCoinsForButton1..4); an index outside gives 0 / does nothing.
  int VCCoinsForButton(int card);
  void SetVCCoinsForButton(int card, int count);

  // Achievement `index` 0..9: its progress value and its target.
  int Progress(int index);
  static int Target(int index);
  bool Claimable(int index);

  // The claim marks. A claim is also kept in the store ("AchievementClaimed<n>"), so an
  // achievement whose progress is a lasting total cannot be claimed again after a restart.
  bool AchievementDoneGet(int index);
  void AchievementDoneSet(int index);

  // Raises an in-memory counter by `amount`, held to the int range. For the gameplay code
  // that counts kills, cars, rings and driving time.
  static void Raise(int DATA::*counter, int amount = 1);
  // The run's record, created on first use.
  static DATA& Record();

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  DataHandler& Data();
  void LoadClaims();
};

}  // namespace game
