/*
 * Checks the event texts and log lines of the analytics manager, the silence of a test build, the
 * numbered event for an opened link, and how app platform start-up reports its outcome. Two
 * fixtures extend the ads test world: one builds a scene with the analytics manager, the worker
 * and the links, the other registers an app platform with a chosen dependency status. Both load
 * their scene and then pump, so that start-up has run before a test looks at the result.
 */
#include <gtest/gtest.h>

#include "game/services/UtmManager.h"
#include "tests/game/services/AdsTestWorld.h"

namespace {

using sdk::AnalyticsRecord;

class AnalyticsManagerTest : public ads_test::AdsTestWorld {
 protected:
  void StartAnalytics(bool showDebug, bool isTestBuild) {
    // Captured by copy because the reload test runs this builder again after StartAnalytics has
    // returned, when references to its parameters would dangle.
    ctx.LoadScene([=](engine::Scene& scene) {
      engine::SceneObject& o = scene.CreateObject("Analytics");
      auto& a = o.AddComponent<game::AnalyticsManager>();
      a.showDebug = showDebug;
      a.isTestBuild = isTestBuild;
      o.AddComponent<game::MainThreadWorker>();
      scene.CreateObject("Links").AddComponent<game::UtmManager>().utmUrl = {
          "https://example.org/one", "https://example.org/two", "https://example.org/three"};
    });
    Pump();
    analytics = game::AnalyticsManager::Instance();
  }
};

TEST_F(AnalyticsManagerTest, EventTextsAndDebugLinesAreExact) {
  StartAnalytics(/*showDebug=*/true, /*isTestBuild=*/false);
  ASSERT_NE(analytics, nullptr);
  analytics->LevelStart("Carreer_Mode", 1);
  analytics->LevelFailed("Carreer_Mode", 1);
  analytics->LevelComplete("Carreer_Mode", 12);
  analytics->ModeStart("Survival_Mode");
  analytics->ModeCompleted("MechBattle_Mode");
  analytics->SubLevelModeStart("Gun", "War", "3");
  analytics->SubLevelModeCompleted("Gun", "War", "3");
  analytics->CustomEvent("RateUs");
  // Status and event text are compared as pairs and in order, so a right text sent with the wrong
  // status still fails.
  std::vector<std::pair<std::string, std::string>> progression;
  for (const auto& r : sink->Records()) {
    if (r.type == AnalyticsRecord::Type::Progression) progression.emplace_back(r.status, r.event);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Start", "_Carreer_Mode_L1"},   {"Fail", "_Carreer_Mode_L1"},  {"Complete", "_Carreer_Mode_L12"},
      {"Start", "_Survival_Mode"},     {"Complete", "_MechBattle_Mode"}, {"Start", "_Gun_War_3"},
      {"Complete", "_Gun_War_3"}};
  EXPECT_EQ(progression, expected);
  // A custom event is sent with the Design type, so it is missing from the progression list above.
  EXPECT_EQ(sink->Events(AnalyticsRecord::Type::Design), std::vector<std::string>{"RateUs"});
  // The log line is the status joined to the event text: "Start" and "_Carreer_Mode_L1" give
  // "Start_Carreer_Mode_L1". A custom event is logged as it stands.
  for (const char* line : {"Start_Carreer_Mode_L1", "Fail_Carreer_Mode_L1", "Complete_Carreer_Mode_L12",
                           "Start_Gun_War_3", "RateUs"}) {
    EXPECT_TRUE(ctx.Logged(line)) << line;
  }
}

TEST_F(AnalyticsManagerTest, OpeningTheThirdLinkReportsUtm3AndABadIndexOpensNothing) {
  StartAnalytics(false, false);
  auto* utm = engine::FindObjectOfType<game::UtmManager>();
  // The index counts from 0 and the reported number from 1, so index 2 opens the third link and
  // sends UTM_3.
  utm->OpenUrl(2);
  EXPECT_EQ(device->opened, std::vector<std::string>{"https://example.org/three"});
  EXPECT_EQ(sink->Events(AnalyticsRecord::Type::Design), std::vector<std::string>{"UTM_3"});
  // With three links, 3 is the first index past the end. The count below stays at 1, so the check
  // comes before anything is opened.
  EXPECT_THROW(utm->OpenUrl(3), engine::CheckFailure);
  EXPECT_THROW(utm->OpenUrl(-1), engine::CheckFailure);
  EXPECT_EQ(device->opened.size(), 1u);
}

TEST_F(AnalyticsManagerTest, TestBuildSendsAndLogsNothingNotEvenAdLoads) {
  ctx.LoadScene(ManagerScene());
  // The scene's analytics manager is a test build from the start.
  game::AnalyticsManager::Instance()->isTestBuild = true;
  // Debug output is switched on so that the empty log at the end is due to the test build and not
  // to this flag.
  game::AnalyticsManager::Instance()->showDebug = true;
  PumpSeconds(0.5);
  manager = game::AdManager::Instance();
  // Ad loads without a placement send no event, so one is set to make sure there would be
  // something to hold back.
  manager->_adLocation = "Rewarded_GetHealth";
  manager->ShowRewarded(nullptr);
  manager->ShowBanner();
  Pump(3);
  analytics = game::AnalyticsManager::Instance();
  // The empty log below covers just the two calls that follow, while the sink is checked for the
  // whole run and may hold nothing but Initialize records.
  ctx.ClearLog();
  analytics->LevelStart("Carreer_Mode", 1);
  analytics->CustomEvent("RateUs");
  for (const auto& r : sink->Records()) {
    EXPECT_EQ(r.type, AnalyticsRecord::Type::Initialize) << r.ToJsonLine();
  }
  EXPECT_TRUE(ctx.Lines().empty());
}

TEST_F(AnalyticsManagerTest, WithoutAManagerCallersFindNothingAndOneManagerSurvivesReloads) {
  ctx.LoadScene([](engine::Scene& scene) { scene.CreateObject("empty"); });
  EXPECT_EQ(game::AnalyticsManager::Instance(), nullptr);
  StartAnalytics(false, false);
  game::AnalyticsManager* first = analytics;
  // The reload builds a second analytics object; the first must stay the instance and the copy
  // must go.
  ctx.runtime().Scenes().ReloadActive();
  Pump(2);
  EXPECT_EQ(game::AnalyticsManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<game::AnalyticsManager>(true).size(), 1u);
}

class AppServicesTest : public ads_test::AdsTestWorld {
 protected:
  // The platform is registered before the scene loads, so the component finds it when it starts.
  void Start(const char* status, bool showDebugs) {
    sdk::AppPlatformSettings settings;
    settings.dependencyStatus = status;
    settings.answerDelaySeconds = 0.0;
    platform = std::make_shared<sdk::AppPlatformSdk>(settings);
    ctx.runtime().GetServices().Set<sdk::AppPlatformSdk>(platform);
    ctx.LoadScene([=](engine::Scene& scene) {
      engine::SceneObject& o = scene.CreateObject("AppServices");
      o.AddComponent<game::AppServicesInitialization>().ShowDebugs = showDebugs;
      o.AddComponent<game::MainThreadWorker>();
    });
    // First the platform's answer has to arrive, then one frame lets the worker run what it
    // queued.
    platform->WaitIdle();
    Pump(1);
  }
  std::shared_ptr<sdk::AppPlatformSdk> platform;
};

TEST_F(AppServicesTest, AvailableLogsGreenAndACopyDestroysItself) {
  Start("available", true);
  EXPECT_TRUE(ctx.Logged("<color=green>App platform initialized</color>"));
  EXPECT_TRUE(platform->DefaultInstance().valid);
  ctx.runtime().Scenes().ReloadActive();
  Pump(2);
  platform->WaitIdle();
  // Still one check after the reload, so the copy went away without asking the platform again.
  EXPECT_EQ(platform->CheckCount(), 1);
  EXPECT_EQ(engine::FindObjectsOfType<game::AppServicesInitialization>(true).size(), 1u);
}

TEST_F(AppServicesTest, UnavailableDependenciesLogOneLineWithTheStatus) {
  Start("outdated", true);
  ASSERT_EQ(ctx.Errors().size(), 1u);
  // The status set as "outdated" appears capitalised in the message.
  EXPECT_EQ(ctx.Errors()[0], "Could not resolve all app platform dependencies: Outdated");
  EXPECT_FALSE(ctx.Logged("App platform initialized"));
}

}  // namespace
