#pragma once
#include <string>

namespace game {

// Typed access to the ownership and highway-total keys. Each setter writes at once; each
// getter returns the stored integer or the key's default.
class PlayerPrefHandler {
 public:
  static void SetAircraftStatus(int _aircraftIndex, int _status);
  static int GetAircraftStatus(int _aircraftIndex);
  static void SetParachuteStatus(int _parachuteIndex, int _status);
  static int GetParachuteStatus(int _parachuteIndex);
  static void SetVictoryRobotToUnlock(int _robotIndex);
  static int GetVictoryRobotToUnlock();
  static void SetVictoryRobotUnlockStage(int _stage);
  static int GetVictoryRobotUnlockStage();
  static void SetTotalDistanceCovered(int _distance);
  static int GetTotalDistanceCovered();
  static void SetTotalNearMiss(int _nearMiss);
  static int GetTotalNearMiss();
  static void SetTotalScore(int _score);
  static int GetTotalScore();
  static void SetTotalDistanceCoveredStatus(int _level, int _status);
  static int GetTotalDistanceCoveredStatus(int _level);
  static void SetTotalNearMissStatus(int _level, int _status);
  static int GetTotalNearMissStatus(int _level);
  static void SetTotalScoreStatus(int _level, int _status);
  static int GetTotalScoreStatus(int _level);

  // A family member's key: the prefix followed by the decimal index.
  static std::string FamilyKey(const std::string& prefix, int index);
};

}  // namespace game
