/*
 * Builds event texts and passes them to the analytics SDK, which is looked up as a runtime service
 * on each call and skipped when absent. The level and mode methods all go through Progression,
 * while CustomEvent sends its name as a design event; both stop first on a test build. Ad revenue
 * registration is static and works without a manager. The first manager created claims instance_,
 * and later copies mark themselves duplicate and destroy their owner.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/AnalyticsSdk.h"

namespace game {

namespace {
sdk::AnalyticsSdk* FindSdk() { return engine::Runtime::Current().GetServices().Get<sdk::AnalyticsSdk>(); }

// Paid events come on the ads SDK's thread; their records are written on the main thread.
void ToMainThread(std::function<void()> work) { MainThreadWorker::AddJob(std::move(work)); }
}  // namespace

engine::Handle<AnalyticsManager> AnalyticsManager::instance_;

AnalyticsManager* AnalyticsManager::Instance() {
  // The handle gives null once its manager is gone, so the scene search runs again then, and on
  // every call while no manager exists.
  if (AnalyticsManager* m = instance_.Get()) return m;
  instance_ = engine::FindObjectOfType<AnalyticsManager>();
  return instance_.Get();
}

void AnalyticsManager::ResetForTests() { instance_.Reset(); }

void AnalyticsManager::OnCreate() {
  // Instance() may already have found this very object by searching, so only a different live
  // manager makes this one a duplicate.
  if (AnalyticsManager* other = instance_.Get(); other != nullptr && other != this) {
    // One manager for the run: the copy in a reloaded scene goes before doing anything.
    duplicate_ = true;
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
}

void AnalyticsManager::OnSceneStart() {
  // A duplicate must not outlive the scene or initialize the SDK a second time, should this still
  // run after Destroy.
  if (duplicate_) return;
  engine::SurviveLoads(Owner());
  if (sdk::AnalyticsSdk* analytics = FindSdk()) analytics->Initialize();
}

void AnalyticsManager::Progression(sdk::ProgressionStatus status, const std::string& text) {
  if (isTestBuild) return;
  if (sdk::AnalyticsSdk* analytics = FindSdk()) analytics->NewProgressionEvent(status, text);
  // Logged whether or not the SDK service was found, with the status name directly before the
  // text.
  if (showDebug) engine::Log::Info(std::string(sdk::ToString(status)) + text);
}

void AnalyticsManager::LevelStart(const std::string& Mode, int Level) {
  // Mode "Career" and level 3 give "_Career_L3".
  Progression(sdk::ProgressionStatus::Start, "_" + Mode + "_L" + std::to_string(Level));
}

void AnalyticsManager::LevelComplete(const std::string& Mode, int Level) {
  Progression(sdk::ProgressionStatus::Complete, "_" + Mode + "_L" + std::to_string(Level));
}

void AnalyticsManager::LevelFailed(const std::string& Mode, int Level) {
  Progression(sdk::ProgressionStatus::Fail, "_" + Mode + "_L" + std::to_string(Level));
}

void AnalyticsManager::ModeStart(const std::string& Mode) { Progression(sdk::ProgressionStatus::Start, "_" + Mode); }

void AnalyticsManager::ModeCompleted(const std::string& Mode) {
  Progression(sdk::ProgressionStatus::Complete, "_" + Mode);
}

void AnalyticsManager::SubLevelModeStart(const std::string& Mode, const std::string& SubMode, const std::string& Level) {
  // Level is text here and gets no "L" prefix: "Career", "City" and "2" give "_Career_City_2".
  Progression(sdk::ProgressionStatus::Start, "_" + Mode + "_" + SubMode + "_" + Level);
}

void AnalyticsManager::SubLevelModeCompleted(const std::string& Mode, const std::string& SubMode,
                                             const std::string& Level) {
  Progression(sdk::ProgressionStatus::Complete, "_" + Mode + "_" + SubMode + "_" + Level);
}

void AnalyticsManager::CustomEvent(const std::string& name) {
  if (isTestBuild) return;
  if (sdk::AnalyticsSdk* analytics = FindSdk()) analytics->NewDesignEvent(name);
  if (showDebug) engine::Log::Info(name);
}

bool AnalyticsManager::RevenueBlocked() {
  AnalyticsManager* m = Instance();
  // Without a manager nothing is blocked, so ads loaded before one exists are still registered.
  return m != nullptr && m->isTestBuild;
}

void AnalyticsManager::RegisterAdRevenue(sdk::FullScreenAd& ad, const std::string& adUnitId) {
  if (RevenueBlocked()) return;
  if (sdk::AnalyticsSdk* analytics = FindSdk()) analytics->RegisterAdRevenue(ad, adUnitId, ToMainThread);
}

void AnalyticsManager::RegisterAdRevenue(sdk::BannerView& banner, const std::string& adUnitId) {
  if (RevenueBlocked()) return;
  if (sdk::AnalyticsSdk* analytics = FindSdk()) analytics->RegisterAdRevenue(banner, adUnitId, ToMainThread);
}

}  // namespace game
