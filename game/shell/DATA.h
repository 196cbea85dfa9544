#pragma once
#include <array>
#include <string>

namespace game {

// What the game keeps in memory for one run of the app: video coins, achievement counters and
// claims, video-card progress. Never written to the store.
struct DATA {
  std::string PlayerName = "Player";
  int Coins = 1000;
  int diamonds = 50;
  int VC = 0;
  int DestroyTrafficCars = 0;
  int Kill30Enemies = 0;
  int OctopusKill30Enemies = 0;
  int JetKills20 = 0;
  int MechBattleModePlay10Times = 0;
  int Total5000Score = 0;
  int _500kmDistance = 0;
  int _20RingsWithJet = 0;
  int DriveMonsterTruck3min = 0;
  int Play10LevelsCareerMode = 0;
  std::array<int, 10> AchievementsClaimStatus{};
  int VCCoinsForButton1 = 0;
  int VCCoinsForButton2 = 0;
  int VCCoinsForButton3 = 0;
  int VCCoinsForButton4 = 0;
};

}  // namespace game
