#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sdk/ProgressionStatus.h"

namespace sdk {
class FullScreenAd;
class BannerView;
}  // namespace sdk

namespace game {

// The game's one gateway to the analytics SDK: progression events (a level or mode started,
// completed or failed) and design events. One for the whole run; it survives scene loads.
// Event texts reach the analytics back end and are kept byte for byte.
class AnalyticsManager : public engine::Component {
 public:
  // Configured.
  bool showDebug = false;    ///< log each event as it is sent
  bool isTestBuild = false;  ///< send nothing and log nothing

  // The manager, searching the loaded scenes when none is set yet; nullptr when there is
  // none (callers then skip their event).
  static AnalyticsManager* Instance();
  static void ResetForTests();

  void LevelStart(const std::string& Mode, int Level);
  void LevelComplete(const std::string& Mode, int Level);
  void LevelFailed(const std::string& Mode, int Level);
  void ModeStart(const std::string& Mode);
  void ModeCompleted(const std::string& Mode);
  void SubLevelModeStart(const std::string& Mode, const std::string& SubMode, const std::string& Level);
  void SubLevelModeCompleted(const std::string& Mode, const std::string& SubMode, const std::string& Level);
  void CustomEvent(const std::string& name);

  // Hands a loaded ad or banner view to the analytics SDK's revenue listener, unless the
  // manager is a test build. Main thread. The records of its paid events are written on the
  // main thread too, through MainThreadWorker.
  static void RegisterAdRevenue(sdk::FullScreenAd& ad, const std::string& adUnitId);
  static void RegisterAdRevenue(sdk::BannerView& banner, const std::string& adUnitId);

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void Progression(sdk::ProgressionStatus status, const std::string& text);
  static bool RevenueBlocked();

  static engine::Handle<AnalyticsManager> instance_;
  bool duplicate_ = false;
};

}  // namespace game
