#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/StoreSettings.h"
#include "engine/core/CheckFailure.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DevicePort.h"
#include "game/services/MainThreadWorker.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/DataController.h"
#include "game/shell/DataHandler.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/SessionHandOver.h"
#include "sdk/AdsSdk.h"
#include "tests/support/TestContext.h"

namespace shell_testing {

// The device as the ad manager sees it, backed by the test's Device.
class TestDevicePort final : public game::DevicePort {
 public:
  explicit TestDevicePort(engine::Device& device) : device_(device) {}
  bool IsNetworkReachable() const override { return device_.IsNetworkReachable(); }
  bool OpenUrl(const std::string& url) override { return device_.OpenUrl(url); }

 private:
  engine::Device& device_;
};

// The real build list on the virtual clock, with a given store, a device that records the
// pages it is asked to open, and the ads stand-in answering at once with viewers who watch to
// the end. Starts at the scene asked for; buttons are pressed by name through the UI layer.
class MenuWorld {
 public:
  explicit MenuWorld(std::shared_ptr<engine::PersistentStore> store = nullptr, int firstScene = 1,
                     bool online = true) {
    ResetStatics();
    store_ = store ? std::move(store) : std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    engine::Services& services = ctx.runtime().GetServices();
    services.Set<engine::PersistentStore>(store_);
    engine::DeviceSettings settings;
    settings.dataFolder = ::testing::TempDir() + "ironfold-shell";
    settings.urlHosts = {content::StoreSettings::kHost};
    settings.reachability =
        online ? engine::NetworkReachability::Reachable : engine::NetworkReachability::NotReachable;
    device_ = std::make_shared<engine::Device>(settings);
    device_->SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    services.Set<engine::Device>(device_);
    services.Set<game::DevicePort>(std::make_shared<TestDevicePort>(*device_));
    sdk::AdsBehaviour behaviour;
    behaviour.callbackDelaySeconds = 0.0;
    behaviour.loadDelaySeconds = 0.0;
    ads_ = std::make_shared<sdk::AdsSdk>(behaviour);
    services.Set<sdk::AdsSdk>(ads_);

    content::RegisterBuildList(ctx.runtime().Scenes());
    ctx.runtime().Start(firstScene);
    engine::SceneObject& services_object = engine::CreateObject("AdServices");
    services_object.AddComponent<game::MainThreadWorker>();
    auto& manager = services_object.AddComponent<game::AdManager>();
    manager._adIds = TestAdIds();
    if (online) WaitForAds();
  }

  ~MenuWorld() {
    ads_->WaitIdle();
    ResetStatics();
  }

  static void ResetStatics() {
    game::SessionHandOver::Reset();
    game::DataController::ResetForTests();
    game::SingeltonBase<game::DataHandler>::ResetForTests();
    game::AchievementsAndVCHandler::ResetForTests();
    game::AdManager::ResetForTests();
    game::MainThreadWorker::ResetForTests();
    game::AnalyticsManager::ResetForTests();
    engine::ForgetReportedFailures();
  }

  static game::AdIds TestAdIds() {
    game::AdIds ids;
    ids.interstitialCustomId = "int-custom";
    ids.interstitialIdHf = "int-hf";
    ids.interstitialIdMf = "int-mf";
    ids.interstitialIdLf = "int-lf";
    ids.rewardedHfId = "rew-hf";
    ids.rewardedMfId = "rew-mf";
    ids.rewardedLfId = "rew-lf";
    ids.interstitialRewardHfId = "rint-hf";
    ids.interstitialRewardMfId = "rint-mf";
    ids.interstitialRewardLfId = "rint-lf";
    ids.bannerId = ids.bannerHfId = ids.bannerMfId = "banner";
    ids.rectBannerLfId = ids.rectBannerHfId = ids.rectBannerMfId = "rect";
    return ids;
  }

  // Lets the SDK's answers arrive and the main thread take them, until the ads are loaded.
  void Settle(int rounds = 6) {
    for (int i = 0; i < rounds; ++i) {
      ads_->WaitIdle();
      ctx.StepFrames(2);
    }
  }
  void WaitForAds() {
    ctx.Simulate(0.5);
    for (int i = 0; i < 100 && !AdsReady(); ++i) Settle(1);
    ASSERT_TRUE(AdsReady()) << "the ads stand-in never filled the slots";
  }
  bool AdsReady() const {
    game::AdManager* m = game::AdManager::Instance();
    return m != nullptr && m->_rewardedHf.ad && m->_interstitialHf.ad;
  }

  // Presses a button the way a player would; fails the test when it cannot be pressed.
  void Click(const std::string& name) {
    auto result = engine::UiSystem::Current().TryClickByName(name);
    ASSERT_EQ(result, engine::UiSystem::ClickResult::Clicked) << name << ": " << engine::ToString(result);
    Settle();
  }
  engine::UiSystem::ClickResult TryClick(const std::string& name) {
    auto result = engine::UiSystem::Current().TryClickByName(name);
    Settle();
    return result;
  }

  // An object by name, or by a path "Parent/Child" below the first object of that name;
  // shown or not.
  static const engine::SceneObject* Find(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const engine::SceneObject* found = nullptr;
    engine::detail::VisitLoaded(true, [&](const engine::SceneObject& o) {
      if (o.Name() == first) found = &o;
      return found == nullptr;
    });
    if (found == nullptr || slash == std::string::npos) return found;
    const engine::Transform* child = found->GetTransform().Find(path.substr(slash + 1));
    return child != nullptr ? &child->Owner() : nullptr;
  }
  bool Shown(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    return o != nullptr && o->IsActiveInHierarchy();
  }
  std::string Text(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    const auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->GetText() : "<missing>";
  }
  int Int(const std::string& key, int def = 0) const { return store_->GetInt(key, def); }
  engine::PersistentStore& Store() { return *store_; }

  int InterstitialsShown() const { return CountShown("int-"); }
  int RewardedShown() const { return CountShown("rew-"); }
  int ActiveScene() { return ctx.runtime().Scenes().ActiveIndex(); }

  // Loads the menu again the way a gameplay scene returns to it.
  void ReloadMenu() {
    ctx.runtime().Scenes().Load(1);
    Settle();
  }

  // Closes the first-play help so the menu underneath can be used.
  void DismissTutorial() {
    if (Shown("TutorialPanel")) Click("TutorialOkButton");
  }

  testing_support::TestContext ctx;
  std::vector<std::string> opened;

 private:
  int CountShown(const std::string& prefix) const {
    int n = 0;
    for (const std::string& unit : ads_->ShownUnits()) n += unit.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::shared_ptr<engine::PersistentStore> store_;
  std::shared_ptr<engine::Device> device_;
  std::shared_ptr<sdk::AdsSdk> ads_;
};

}  // namespace shell_testing
