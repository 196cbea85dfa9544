/*
 * Reads and writes achievement progress, claims and the video-coin balance across two places: the
 * DataHandler singleton's in-memory record and the persistent store. Instance methods reach the
 * record through Data(), which fetches the singleton and loads stored claims on first need; the
 * static Record and Raise go to the singleton directly. Progress and Target share one index order,
 * and Claimable compares the two. A claim is written to both places, and either one is enough to
 * count as claimed.
 */
#include "game/shell/AchievementsAndVCHandler.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/CheckFailure.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/DataHandler.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

constexpr const char* kClaimKey = "AchievementClaimed";

// Callers add in 64 bits and narrow here: 2147483647 + 5 comes back as 2147483647, where a plain
// int sum would be undefined behaviour.
int Held(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// A missing store reads the same as a missing key: 0.
int StoreInt(const char* key) {
  const engine::PersistentStore* store = engine::PersistentStore::Find();
  return store != nullptr ? store->GetInt(key, 0) : 0;
}

bool InRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

engine::Handle<AchievementsAndVCHandler> AchievementsAndVCHandler::Instance;

void AchievementsAndVCHandler::OnCreate() { Instance = this; }

void AchievementsAndVCHandler::OnSceneStart() {
  dataHandler = SingeltonBase<DataHandler>::Instance();
  LoadClaims();
}

DataHandler& AchievementsAndVCHandler::Data() {
  // Other components may ask before this one's scene start has run.
  if (!dataHandler) {
    dataHandler = SingeltonBase<DataHandler>::Instance();
    LoadClaims();
  }
  return *dataHandler;
}

// Bypasses Data(), so it does not load the stored claims.
DATA& AchievementsAndVCHandler::Record() { return SingeltonBase<DataHandler>::Instance()->inGameData; }

// Uses dataHandler directly, so both callers set it first.
void AchievementsAndVCHandler::LoadClaims() {
  const engine::PersistentStore* store = engine::PersistentStore::Find();
  if (store == nullptr || !dataHandler) return;
  for (int i = 0; i < kAchievementCount; ++i) {
    // Only a stored 1 is copied. Other values leave the record alone, so a claim already held in
    // memory is not wiped by a reload.
    if (store->GetInt(kClaimKey + std::to_string(i), 0) == 1) dataHandler->inGameData.AchievementsClaimStatus[i] = 1;
  }
}

void AchievementsAndVCHandler::Raise(int DATA::*counter, int amount) {
  int& value = Record().*counter;
  value = Held(static_cast<std::int64_t>(value) + amount);
}

int AchievementsAndVCHandler::VC() { return Data().inGameData.VC; }
void AchievementsAndVCHandler::SetVC(int value) { Data().inGameData.VC = value; }
void AchievementsAndVCHandler::AddVC(int amount) { SetVC(Held(static_cast<std::int64_t>(VC()) + amount)); }

int AchievementsAndVCHandler::DestroyTrafficCars() { return Data().inGameData.DestroyTrafficCars; }
int AchievementsAndVCHandler::Kill30Enemies() { return Data().inGameData.Kill30Enemies; }
int AchievementsAndVCHandler::OctopusKill30Enemies() { return Data().inGameData.OctopusKill30Enemies; }
int AchievementsAndVCHandler::JetKills20() { return Data().inGameData.JetKills20; }
int AchievementsAndVCHandler::MechBattleModePlay10Times() { return Data().inGameData.MechBattleModePlay10Times; }
int AchievementsAndVCHandler::_20RingsWithJet() { return Data().inGameData._20RingsWithJet; }
int AchievementsAndVCHandler::DriveMonsterTruck3min() { return Data().inGameData.DriveMonsterTruck3min; }
// These three come from the store; the record's fields of the same names are not read here.
int AchievementsAndVCHandler::Total5000Score() { return StoreInt(PrefKeys::TotalScore); }
int AchievementsAndVCHandler::_500kmDistance() { return StoreInt(PrefKeys::TotalDistanceCovered); }
int AchievementsAndVCHandler::Play10LevelsCareerMode() { return StoreInt(PrefKeys::LevelsCompleted); }

// The array fixes the card order, and the range check runs before a pointer is picked from it.
int AchievementsAndVCHandler::VCCoinsForButton(int card) {
  DATA& d = Data().inGameData;
  int* counters[] = {&d.VCCoinsForButton1, &d.VCCoinsForButton2, &d.VCCoinsForButton3, &d.VCCoinsForButton4};
  return InRange(card, kCardCount) ? *counters[card] : 0;
}

void AchievementsAndVCHandler::SetVCCoinsForButton(int card, int count) {
  DATA& d = Data().inGameData;
  int* counters[] = {&d.VCCoinsForButton1, &d.VCCoinsForButton2, &d.VCCoinsForButton3, &d.VCCoinsForButton4};
  if (InRange(card, kCardCount)) *counters[card] = count;
}

// The case order must match kTargets in Target: index 8, for example, compares seconds driven with
// 180.
int AchievementsAndVCHandler::Progress(int index) {
  switch (index) {
    case 0: return DestroyTrafficCars();
    case 1: return Kill30Enemies();
    case 2: return OctopusKill30Enemies();
    case 3: return JetKills20();
    case 4: return MechBattleModePlay10Times();
    case 5: return Total5000Score();
    case 6: return _500kmDistance();
    case 7: return _20RingsWithJet();
    case 8: return DriveMonsterTruck3min();
    case 9: return Play10LevelsCareerMode();
    default: return 0;
  }
}

int AchievementsAndVCHandler::Target(int index) {
  static constexpr std::array<int, kAchievementCount> kTargets = {30, 30, 30, 20, 10, 5000, 500, 20, 180, 10};
  return InRange(index, kAchievementCount) ? kTargets[static_cast<std::size_t>(index)] : 0;
}

// The range check is needed here because outside it progress and target are both 0, and 0 >= 0
// would pass. The claim mark is not looked at, so a claimed achievement still counts as claimable;
// AchievementDoneGet tells the two apart.
bool AchievementsAndVCHandler::Claimable(int index) {
  return InRange(index, kAchievementCount) && Progress(index) >= Target(index);
}

// The record is asked first, and the store is read only when the record holds no claim.
bool AchievementsAndVCHandler::AchievementDoneGet(int index) {
  if (!InRange(index, kAchievementCount)) return false;
  return Data().inGameData.AchievementsClaimStatus[static_cast<std::size_t>(index)] == 1 ||
         StoreInt((kClaimKey + std::to_string(index)).c_str()) == 1;
}

// Without a store the claim lasts only as long as the record in memory.
void AchievementsAndVCHandler::AchievementDoneSet(int index) {
  if (!InRange(index, kAchievementCount)) return;
  Data().inGameData.AchievementsClaimStatus[static_cast<std::size_t>(index)] = 1;
  if (engine::PersistentStore* store = engine::PersistentStore::Find()) store->SetInt(kClaimKey + std::to_string(index), 1);
}

}  // namespace game
