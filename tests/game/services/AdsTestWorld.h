/*
 * Supplies the fixture shared by the ad and analytics tests: a runtime whose services are a
 * controllable ads SDK, a fake device and a recording sink. SetUp resets the managers and
 * registers the services; a test may then swap the SDK, and StartManager loads the scene and pumps
 * frames until the first loads are in. The tests keep pointers to the same service objects that
 * they register, so they can alter or read them while the game code runs.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppServicesInitialization.h"
#include "game/services/DevicePort.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/AdsSdk.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AppPlatformSdk.h"
#include "sdk/RecordingAnalyticsSink.h"
#include "tests/support/TestContext.h"

namespace ads_test {

// Keeps the urls in a list in place of opening them and reports success; clearing reachable makes
// the device look offline.
class FakeDevice : public game::DevicePort {
 public:
  bool reachable = true;
  std::vector<std::string> opened;
  bool IsNetworkReachable() const override { return reachable; }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

// Short fake ids, one per slot and banner tier.
inline game::AdIds TestIds() {
  game::AdIds ids;
  ids.bannerId = "b-base";
  ids.bannerHfId = "b-hf";
  ids.bannerMfId = "b-mf";
  ids.rectBannerLfId = "rect-lf";
  ids.rectBannerHfId = "rect-hf";
  ids.rectBannerMfId = "rect-mf";
  ids.interstitialCustomId = "i-custom";
  ids.interstitialIdHf = "i-hf";
  ids.interstitialIdMf = "i-mf";
  ids.interstitialIdLf = "i-lf";
  ids.rewardedHfId = "r-hf";
  ids.rewardedMfId = "r-mf";
  ids.rewardedLfId = "r-lf";
  ids.interstitialRewardHfId = "ri-hf";
  ids.interstitialRewardMfId = "ri-mf";
  ids.interstitialRewardLfId = "ri-lf";
  return ids;
}

// With no delays the callbacks fall due almost at once, so a test needs few frames.
inline sdk::AdsBehaviour InstantAds() {
  sdk::AdsBehaviour b;
  b.callbackDelaySeconds = 0.0;
  b.loadDelaySeconds = 0.0;
  return b;
}

// A runtime with the stand-in SDKs registered, a fake device and a recording analytics sink.
// Pump() delivers whatever the SDK has due before each frame, so runs are repeatable.
class AdsTestWorld : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
  std::shared_ptr<sdk::RecordingAnalyticsSink> sink = std::make_shared<sdk::RecordingAnalyticsSink>();
  std::shared_ptr<sdk::AdsSdk> ads;
  game::AdManager* manager = nullptr;
  game::AnalyticsManager* analytics = nullptr;

  void SetUp() override {
    game::MainThreadWorker::ResetForTests();
    game::AdManager::ResetForTests();
    game::AnalyticsManager::ResetForTests();
    game::AppServicesInitialization::ResetForTests();
    UseAds(InstantAds());
    auto& services = ctx.runtime().GetServices();
    services.Set<game::DevicePort>(device);
    // The callable returns a fixed text, so what the SDK takes from it is the same in each run.
    services.Set<sdk::AnalyticsSdk>(
        std::make_shared<sdk::AnalyticsSdk>(sdk::AnalyticsSettings{}, sink, [] { return std::string("T"); }));
  }
  void TearDown() override { game::MainThreadWorker::ResetForTests(); }

  // Changes the fixture's pointer and the registered service together, so load counts are read
  // from the SDK in use. Call it before StartManager.
  void UseAds(sdk::AdsBehaviour behaviour) {
    ads = std::make_shared<sdk::AdsSdk>(std::move(behaviour));
    ctx.runtime().GetServices().Set<sdk::AdsSdk>(ads);
  }

  void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Waiting comes first so that due callbacks have queued their jobs before the frame that
      // runs them; the other way round they would slip by a frame.
      ads->WaitForDue();
      ctx.StepFrames(1);
    }
  }
  void PumpSeconds(double seconds) {
    // The tiny slack absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    double end = ctx.runtime().TimeNow().realTime + seconds - 1e-9;
    while (ctx.runtime().TimeNow().realTime < end) Pump();
  }

  // The scene the ad manager lives in: manager, worker and analytics on one object.
  std::function<void(engine::Scene&)> ManagerScene(std::function<void(game::AdManager&)> configure = nullptr,
                                                   bool withAnalytics = true) {
    // The captures are copies, as the builder may run again when a scene is reloaded.
    return [this, configure, withAnalytics](engine::Scene& scene) {
      engine::SceneObject& o = scene.CreateObject("AdManager");
      auto& m = o.AddComponent<game::AdManager>();
      // The ids go in before configure, so a test can still replace them.
      m._adIds = TestIds();
      if (configure) configure(m);
      o.AddComponent<game::MainThreadWorker>();
      if (withAnalytics) o.AddComponent<game::AnalyticsManager>();
    };
  }

  // Loads the manager's scene and runs until start-up and the first loads are done.
  void StartManager(std::function<void(game::AdManager&)> configure = nullptr) {
    ctx.LoadScene(ManagerScene(std::move(configure)));
    PumpSeconds(0.5);
    manager = game::AdManager::Instance();
    analytics = game::AnalyticsManager::Instance();
  }

  std::vector<std::string> Shown() const { return ads->ShownUnits(); }
};

}  // namespace ads_test
