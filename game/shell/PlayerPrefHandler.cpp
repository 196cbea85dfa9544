/*
 * Gives typed access to saved progress: aircraft and parachute states, the victory robot's unlock,
 * running totals and per-level statuses. Each setter and its getter build the same key and go
 * straight to the persistent store, so no value is cached here. Indexed entries get their key from
 * FamilyKey, the others use a fixed name.
 */
#include "game/shell/PlayerPrefHandler.h"

#include "engine/store/PersistentStore.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// Key names, set up once at first use of the class.
struct Names {
  std::string aircraft = PrefKeys::Aircraft;
  std::string parachute = PrefKeys::Parachute;
  std::string robotToUnlock = PrefKeys::CurrentRobotToUnlock;
  std::string robotUnlockStage = PrefKeys::CurrentRobotUnlockStage;
  std::string distance = PrefKeys::TotalDistanceCovered;
  std::string nearMiss = PrefKeys::TotalNearMiss;
  std::string score = PrefKeys::TotalScore;
  std::string distanceStatus = PrefKeys::TotalDistanceCoveredStatus;
  std::string nearMissStatus = PrefKeys::TotalNearMissStatus;
  std::string scoreStatus = PrefKeys::TotalScoreStatus;
};

// A function-local static is built on the first call, and C++ makes that initialisation
// thread-safe. Later calls return the same strings.
const Names& Keys() {
  static const Names names;
  return names;
}

}  // namespace

// Index 3 simply appends "3" to the prefix, with no separator. Saved values are found by this
// exact text, so changing the format would lose touch with existing saves.
std::string PlayerPrefHandler::FamilyKey(const std::string& prefix, int index) {
  return prefix + std::to_string(index);
}

// Indices aren't range-checked; an entry that was never stored reads as 0.
void PlayerPrefHandler::SetAircraftStatus(int i, int s) { Store().SetInt(FamilyKey(Keys().aircraft, i), s); }
int PlayerPrefHandler::GetAircraftStatus(int i) { return Store().GetInt(FamilyKey(Keys().aircraft, i), 0); }
void PlayerPrefHandler::SetParachuteStatus(int i, int s) { Store().SetInt(FamilyKey(Keys().parachute, i), s); }
int PlayerPrefHandler::GetParachuteStatus(int i) { return Store().GetInt(FamilyKey(Keys().parachute, i), 0); }

void PlayerPrefHandler::SetVictoryRobotToUnlock(int i) { Store().SetInt(Keys().robotToUnlock, i); }
// Defaults to 1, unlike the other getters here, which fall back to 0.
int PlayerPrefHandler::GetVictoryRobotToUnlock() { return Store().GetInt(Keys().robotToUnlock, 1); }
void PlayerPrefHandler::SetVictoryRobotUnlockStage(int s) { Store().SetInt(Keys().robotUnlockStage, s); }
int PlayerPrefHandler::GetVictoryRobotUnlockStage() { return Store().GetInt(Keys().robotUnlockStage, 0); }

// The total setters overwrite rather than add, so a caller accumulating a total must read it first
// and store the sum.
void PlayerPrefHandler::SetTotalDistanceCovered(int v) { Store().SetInt(Keys().distance, v); }
int PlayerPrefHandler::GetTotalDistanceCovered() { return Store().GetInt(Keys().distance, 0); }
void PlayerPrefHandler::SetTotalNearMiss(int v) { Store().SetInt(Keys().nearMiss, v); }
int PlayerPrefHandler::GetTotalNearMiss() { return Store().GetInt(Keys().nearMiss, 0); }
void PlayerPrefHandler::SetTotalScore(int v) { Store().SetInt(Keys().score, v); }
int PlayerPrefHandler::GetTotalScore() { return Store().GetInt(Keys().score, 0); }

// The status is kept per level under its own prefix, apart from the single running total, so
// changing one leaves the other alone.
void PlayerPrefHandler::SetTotalDistanceCoveredStatus(int level, int s) {
  Store().SetInt(FamilyKey(Keys().distanceStatus, level), s);
}
int PlayerPrefHandler::GetTotalDistanceCoveredStatus(int level) {
  return Store().GetInt(FamilyKey(Keys().distanceStatus, level), 0);
}
void PlayerPrefHandler::SetTotalNearMissStatus(int level, int s) {
  Store().SetInt(FamilyKey(Keys().nearMissStatus, level), s);
}
int PlayerPrefHandler::GetTotalNearMissStatus(int level) {
  return Store().GetInt(FamilyKey(Keys().nearMissStatus, level), 0);
}
void PlayerPrefHandler::SetTotalScoreStatus(int level, int s) {
  Store().SetInt(FamilyKey(Keys().scoreStatus, level), s);
}
int PlayerPrefHandler::GetTotalScoreStatus(int level) {
  return Store().GetInt(FamilyKey(Keys().scoreStatus, level), 0);
}

}  // namespace game
