#pragma once

// The persistent keys the shell reads and writes, each declared once. Families take a decimal
// index appended without a separator ("Aircraft" + 3 -> "Aircraft3"). The default of a key is
// given at each read, as noted here.
namespace game::PrefKeys {

inline constexpr const char* CashEarned = "CashEarned";          ///< int, coins; 0 (500 in some readers)
inline constexpr const char* DiamondsEarned = "DiamondsEarned";  ///< int, diamonds; 0
inline constexpr const char* LevelsCompleted = "LevelsCompleted";    ///< int, career progress; 0
inline constexpr const char* LevelsCompleted1 = "LevelsCompleted1";  ///< int, gun-war progress; 0
inline constexpr const char* LevelsCompleted4 = "LevelsCompleted4";  ///< int, winter progress; 0
inline constexpr const char* UnlockSurvivalMode = "UnlockSurvivalMode";          ///< flag
inline constexpr const char* UnlockMonsterTruckMode = "UnlockMonsterTruckMode";  ///< flag
inline constexpr const char* survivalvideos = "survivalvideos";  ///< int; 0
inline constexpr const char* gungamevideos = "gungamevideos";    ///< int; 0
inline constexpr const char* PlayingFirstTime = "PlayingFirstTime";  ///< int; 0
inline constexpr const char* SelectedPlayer = "SelectedPlayer";      ///< int, robot model 0 or 1; 0
inline constexpr const char* Player = "Player";        ///< family, flag: robot owned; 0
inline constexpr const char* Aircraft = "Aircraft";    ///< family, flag: aircraft owned; 0
inline constexpr const char* Parachute = "Parachute";  ///< family, flag: parachute owned; 0
inline constexpr const char* AdsSuffix = "ads";        ///< parachute object name + "ads": videos watched; 0
inline constexpr const char* CurrentRobotToUnlock = "CurrentRobotToUnlock";        ///< int; 1
inline constexpr const char* CurrentRobotUnlockStage = "CurrentRobotUnlockStage";  ///< int; 0
inline constexpr const char* TotalDistanceCovered = "TotalDistanceCovered";  ///< int; 0
inline constexpr const char* TotalNearMiss = "TotalNearMiss";                ///< int; 0
inline constexpr const char* TotalScore = "TotalScore";                      ///< int; 0
inline constexpr const char* TotalDistanceCoveredStatus = "TotalDistanceCoveredStatus";  ///< family, flag
inline constexpr const char* TotalNearMissStatus = "TotalNearMissStatus";                ///< family, flag
inline constexpr const char* TotalScoreStatus = "TotalScoreStatus";                      ///< family, flag
inline constexpr const char* NoOfKills = "NoOfKills";  ///< int; written 10 when absent

}  // namespace game::PrefKeys
