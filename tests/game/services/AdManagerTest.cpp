/*
 * Drives the ad manager against a simulated ads SDK and checks what it asked for and what was
 * shown: consent, slot order, reloads and retries, thread handover, analytics records and banners.
 * A test usually sets the SDK's behaviour, calls StartManager, asks for a show and then pumps
 * frames, because SDK callbacks queue jobs that run in a later frame. Results are read from the
 * SDK's load counts and shown units, the captured log and the recording sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "game/services/Banner.h"
#include "game/services/BannerInverted.h"
#include "tests/game/services/AdsTestWorld.h"

namespace {

using ads_test::AdsTestWorld;

class AdManagerTest : public AdsTestWorld {
 protected:
  // Every load of these units fails.
  void FailUnits(const std::vector<std::string>& units) {
    // The current behaviour is edited and set back, so its delays and earlier failures stay as
    // they were. The -1 stands for failing without limit. Call this before StartManager, which
    // already makes the first loads.
    auto b = ads->Behaviour();
    for (const auto& u : units) b.loadFailuresByUnit[u] = -1;
    ads->SetBehaviour(b);
  }
};

TEST_F(AdManagerTest, StartUpAsksConsentInitialisesTwiceAndLoadsTheTenSlotsInOrder) {
  StartManager([](game::AdManager& m) { m.showDebugs = true; });
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(ads->ConsentRequestCount(), 1);
  EXPECT_FALSE(ads->LastConsentRequest()->tagForUnderAgeOfConsent);
  // Although the SDK is initialised twice, the loop below expects one load per slot; it would read
  // 2 if the second initialisation loaded them again.
  EXPECT_EQ(ads->InitializeCount(), 2);
  EXPECT_TRUE(ctx.Logged("<color=green>Calling :- Initialized AD </color>"));
  for (const char* id : {"i-custom", "i-hf", "i-mf", "i-lf", "ri-hf", "ri-mf", "ri-lf", "r-hf", "r-mf", "r-lf"}) {
    EXPECT_EQ(ads->LoadCount(id), 1) << id;
  }
  EXPECT_TRUE(ctx.Logged("Loading the rewarded ad."));
  EXPECT_TRUE(ctx.Logged("Loading the rewarded interstitial ad."));
  EXPECT_TRUE(ctx.Logged("Interstitial ad loaded with response : {ResponseId: standin-"));
  // Ids stay out of every log line.
  for (const auto& line : ctx.Lines()) {
    for (const char* id : {"i-custom", "i-hf", "r-hf", "ri-lf", "b-hf", "rect-lf"}) {
      EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
  }
}

TEST_F(AdManagerTest, UnderAgeTagComesFromTheSetting) {
  // The setting is made while the scene is built, ahead of the consent request that has to carry
  // it.
  StartManager([](game::AdManager& m) { m.tagForUnderAgeOfConsent = true; });
  EXPECT_TRUE(ads->LastConsentRequest()->tagForUnderAgeOfConsent);
}

// The units whose loads fail, and the one unit that a rewarded show should then fall through to.
struct FallThroughCase {
  std::vector<std::string> failing;
  std::string expected;  // empty: nothing shows
};

class RewardedFallThrough : public AdManagerTest, public ::testing::WithParamInterface<FallThroughCase> {};

// A slot whose load failed holds no ad, so the show moves on to the next one. With r-hf and ri-hf
// failing, r-mf is shown and pays exactly one reward; with all six failing, nothing is shown and
// no reward is paid.
TEST_P(RewardedFallThrough, EachTierTriesItsRewardedThenItsRewardedInterstitial) {
  FailUnits(GetParam().failing);
  StartManager();
  int rewards = 0;
  manager->ShowRewarded([&] { ++rewards; });
  // The reward comes back through an SDK callback and a queued job, so frames must run before the
  // count can change.
  Pump(3);
  if (GetParam().expected.empty()) {
    EXPECT_TRUE(Shown().empty());
  } else {
    EXPECT_EQ(Shown(), std::vector<std::string>{GetParam().expected});
  }
  EXPECT_EQ(rewards, GetParam().expected.empty() ? 0 : 1);
}

// Each row adds the unit shown by the row before it, so the rows walk through the six slots from
// hf to lf and end with none left.
INSTANTIATE_TEST_SUITE_P(
    Order, RewardedFallThrough,
    ::testing::Values(FallThroughCase{{}, "r-hf"}, FallThroughCase{{"r-hf"}, "ri-hf"},
                      FallThroughCase{{"r-hf", "ri-hf"}, "r-mf"}, FallThroughCase{{"r-hf", "ri-hf", "r-mf"}, "ri-mf"},
                      FallThroughCase{{"r-hf", "ri-hf", "r-mf", "ri-mf"}, "r-lf"},
                      FallThroughCase{{"r-hf", "ri-hf", "r-mf", "ri-mf", "r-lf"}, "ri-lf"},
                      FallThroughCase{{"r-hf", "ri-hf", "r-mf", "ri-mf", "r-lf", "ri-lf"}, ""}));

// The first two interstitials in line have no ad, so the third, i-mf, is the one shown.
TEST_F(AdManagerTest, InterstitialsGoCustomThenHfMfLf) {
  FailUnits({"i-custom", "i-hf"});
  StartManager();
  EXPECT_TRUE(ctx.Logged("interstitial ad failed to load an ad with error : Code: 0"));
  manager->Show_InterstitialAd();
  Pump(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"i-mf"});
}

class RewardByViewer : public AdManagerTest, public ::testing::WithParamInterface<sdk::ViewerBehaviour> {};

TEST_P(RewardByViewer, RewardReachesTheCallerOnTheMainThreadOnlyWhenWatchedToTheEnd) {
  auto b = ads_test::InstantAds();
  b.viewer = GetParam();
  // This replaces the whole SDK object, so it has to come before StartManager; the manager must
  // make its loads on the SDK that has this viewer.
  UseAds(b);
  StartManager();
  int rewards = 0;
  bool onMain = true;
  // Frames are stepped from the test body, so its own thread is the main thread that the reward is
  // compared with.
  auto main = std::this_thread::get_id();
  manager->ShowRewarded([&] {
    ++rewards;
    onMain = onMain && std::this_thread::get_id() == main;
  });
  // Delivered by the SDK but not yet run: the callback only queued a job.
  ads->WaitForDue();
  EXPECT_EQ(rewards, 0);
  Pump(2);
  EXPECT_EQ(rewards, GetParam() == sdk::ViewerBehaviour::WatchesToEnd ? 1 : 0);
  // When the viewer closes early the callback has not run and this is still its starting value;
  // the check has its weight in the other case.
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(ctx.Logged("Rewarded ad full screen content closed."));
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardByViewer,
                         ::testing::Values(sdk::ViewerBehaviour::WatchesToEnd, sdk::ViewerBehaviour::ClosesEarly));

TEST_F(AdManagerTest, ClosedSlotReloadsAtOnceAndASecondShowMeanwhileFallsThrough) {
  StartManager();
  auto b = ads->Behaviour();
  // The delay is set after StartManager, so the first loads finish at once and the later ones are
  // held back.
  b.loadDelaySeconds = 60.0;  // the reload stays in flight for the rest of the test
  ads->SetBehaviour(b);
  manager->ShowRewarded(nullptr);
  Pump(2);
  // LoadCount counts loads requested, not finished: the one at start-up and the reload still in
  // flight.
  EXPECT_EQ(ads->LoadCount("r-hf"), 2);  // reloading already
  EXPECT_FALSE(manager->_rewardedHf.ad);
  manager->ShowRewarded(nullptr);
  Pump(2);
  // The second show finds r-hf empty while it reloads, so it takes ri-hf, the next slot in the
  // same tier.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"r-hf", "ri-hf"}));
}

TEST_F(AdManagerTest, SdkThreadOnlyQueuesJobsAndEventHandlersLogOnTheMainThread) {
  StartManager();
  // Start-up has logged lines of its own; clearing them lets the empty log below speak for the
  // show alone.
  ctx.ClearLog();
  manager->Show_InterstitialAd();
  // WaitForDue without a frame after it separates the two halves: the SDK has delivered its
  // events, but the main thread has not run the jobs they queued.
  ads->WaitForDue();
  // Every event has arrived, nothing has run: no line, the slot untouched, jobs waiting.
  EXPECT_TRUE(ctx.Lines().empty());
  EXPECT_GT(game::MainThreadWorker::PendingJobs(), 0u);
  EXPECT_EQ(ads->LoadCount("i-custom"), 1);
  ctx.StepFrames(1);
  const std::vector<std::string> expected = {
      "Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
      "Interstitial ad paid 1500 USD.", "Interstitial ad full screen content closed."};
  for (const auto& line : expected) EXPECT_TRUE(ctx.Logged(line)) << line;
  // The reload starts from a queued job too, so the count goes from 1 to 2 with the frame and not
  // with the SDK's callback.
  EXPECT_EQ(ads->LoadCount("i-custom"), 2);
}

// Paid events arrive on the SDK's thread; the analytics record (and its echo in the log)
// is written on the main thread, in the frame after.
TEST_F(AdManagerTest, RevenueRecordsAreWrittenOnTheMainThreadOnly) {
  StartManager();
  // Counts the revenue records written so far; other record types in the sink are passed over.
  const auto revenue = [this] {
    std::size_t n = 0;
    for (const auto& r : sink->Records()) n += r.type == sdk::AnalyticsRecord::Type::AdRevenue ? 1 : 0;
    return n;
  };
  EXPECT_GT(revenue(), 0u) << "the banners paid on loading";
  // The banners have already paid during start-up, so the test compares with this baseline rather
  // than with zero.
  const std::size_t before = revenue();
  manager->Show_InterstitialAd();
  ads->WaitForDue();
  EXPECT_EQ(revenue(), before) << "nothing written on the SDK's thread";
  ctx.StepFrames(1);
  EXPECT_EQ(revenue(), before + 1);
  // The set holds the id of each thread that wrote a record, so one write from the SDK's thread
  // would add a second id and fail this.
  EXPECT_EQ(sink->WriterThreads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
}

TEST_F(AdManagerTest, FailedOpenIsLoggedAndTheSlotReloads) {
  auto b = ads_test::InstantAds();
  // This unit loads normally and fails when it is opened, unlike the units given to FailUnits,
  // which fail while loading.
  b.failToOpenUnits.insert("r-hf");
  UseAds(b);
  StartManager();
  int rewards = 0;
  manager->ShowRewarded([&] { ++rewards; });
  Pump(2);
  EXPECT_EQ(rewards, 0);
  ASSERT_FALSE(ctx.Errors().empty());
  EXPECT_NE(ctx.Errors().back().find("Rewarded ad failed to open full screen content with error : "), std::string::npos);
  // One load at start-up and one after the failed open: a slot whose ad could not open is refilled
  // as after a normal close.
  EXPECT_EQ(ads->LoadCount("r-hf"), 2);
}

TEST_F(AdManagerTest, FailedLoadsRetryWithABackoffCappedAt64Seconds) {
  FailUnits({"r-hf"});
  StartManager();
  // The first load fails at about 0.33 s; retries follow 2, 4, 8, 16, 32, 64 and 64 s apart
  // (plus a frame or two each). Check a second before and a second after each one.
  const double retries[] = {2.33, 6.33, 14.33, 30.33, 62.33, 126.33, 190.33};
  // Starts at 1 for the failed first load, which StartManager has already pumped past.
  int loads = 1;
  for (double at : retries) {
    // PumpSeconds takes a duration, so the absolute time is turned into what is left of it. For
    // the first retry that is 2.33 - 1.0 - 0.5, about 0.83 s. Reading the clock on each pass keeps
    // rounding from adding up over the 190 s.
    PumpSeconds(at - 1.0 - ctx.runtime().TimeNow().realTime);
    EXPECT_EQ(ads->LoadCount("r-hf"), loads) << "before " << at << " s";
    PumpSeconds(2.0);
    EXPECT_EQ(ads->LoadCount("r-hf"), ++loads) << "after " << at << " s";
  }
  // A retry that succeeds refills the slot: the next offer shows the Hf ad again.
  auto b = ads->Behaviour();
  // Lifts the failure from here on. The loop ended about 1 s after the retry at 190.33 s, so the
  // next one is due near 254.33 s and the 64 s pumped below reach it.
  b.loadFailuresByUnit.clear();
  ads->SetBehaviour(b);
  PumpSeconds(64.0);
  // Without an ad here the show would fall through to ri-hf, so the test stops at the real cause.
  ASSERT_TRUE(manager->_rewardedHf.ad);
  manager->ShowRewarded(nullptr);
  Pump(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"r-hf"});
}

// One way for start-up to end without ads: no network, an error on the consent request, or an
// error on the consent form.
struct NoAdsCase {
  const char* name;
  bool offline;
  std::string infoError, formError;
};

class NoAdsAllRun : public AdManagerTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(NoAdsAllRun, OfflineAtStartOrRefusedConsentLeavesEveryShowEmpty) {
  const NoAdsCase& c = GetParam();
  auto b = ads_test::InstantAds();
  b.consentInfoError = c.infoError;
  b.consentFormError = c.formError;
  // True for the "form" case alone; "offline" and "consent" leave the form error empty.
  b.consentRequired = !c.formError.empty();
  UseAds(b);
  device->reachable = !c.offline;
  StartManager();
  device->reachable = true;  // coming back later changes nothing
  int rewards = 0;
  manager->ShowRewarded([&] { ++rewards; });
  manager->Show_InterstitialAd();
  manager->ShowBanner();
  PumpSeconds(5.0);
  // Offline, the manager stops before it asks for consent; in the other two cases it asks once and
  // goes no further, so initialisations and loads stay at 0 in all three.
  EXPECT_EQ(ads->ConsentRequestCount(), c.offline ? 0 : 1);
  EXPECT_EQ(ads->InitializeCount(), 0);
  EXPECT_EQ(ads->TotalLoads(), 0);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(manager->IsBannerShowing());
}

// The lambda turns the case name into part of the test name. GoogleTest needs these to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Causes, NoAdsAllRun,
                         ::testing::Values(NoAdsCase{"offline", true, "", ""}, NoAdsCase{"consent", false, "denied", ""},
                                           NoAdsCase{"form", false, "", "broke"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ShowAlternativeAdShowsEverySecondCall) {
  StartManager();
  ctx.ClearLog();
  for (int i = 0; i < 4; ++i) {
    manager->ShowAlternativeAd();
    Pump(3);
  }
  std::vector<std::string> indexLines;
  for (const auto& l : ctx.Lines()) {
    // Finding the prefix at position 0 is a starts-with test; it leaves out the other lines that
    // the shows log.
    if (l.rfind("_index ", 0) == 0) indexLines.push_back(l);
  }
  EXPECT_EQ(indexLines, (std::vector<std::string>{"_index 1", "_index 0", "_index 1", "_index 0"}));
  // Four calls flip the index through 1, 0, 1, 0, and two of them show an ad.
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(AdManagerTest, AdLoadEventIsNamedByTheLastPlacementAndNeverEmpty) {
  StartManager();
  EXPECT_TRUE(sink->Events(sdk::AnalyticsRecord::Type::Design).empty());  // first loads: no placement yet
  manager->AdLocation(game::AdsLocation::Rewarded_DoubleReward);
  EXPECT_EQ(manager->_adLocation, "Rewarded_DoubleReward");
  manager->ShowRewarded(nullptr);
  Pump(3);
  // The placement was set after the first loads, so this single event belongs to a load made since
  // then.
  EXPECT_EQ(sink->Events(sdk::AnalyticsRecord::Type::Design), std::vector<std::string>{"Rewarded_DoubleReward"});
  // Revenue of the shown ad and of both banners went to the analytics listener.
  std::vector<std::string> revenue;
  for (const auto& r : sink->Records()) {
    if (r.type == sdk::AnalyticsRecord::Type::AdRevenue) revenue.push_back(r.adFormat);
  }
  // Sorted because the order in which the ads paid is not part of the check.
  std::sort(revenue.begin(), revenue.end());
  EXPECT_EQ(revenue, (std::vector<std::string>{"banner", "banner", "rewarded"}));
}

TEST_F(AdManagerTest, OneManagerForTheRunACopyInAReloadedSceneGoesFirst) {
  StartManager();
  game::AdManager* first = manager;
  // Registers the same scene builder, so that the reload below creates a second manager object
  // beside the one that survived.
  ctx.runtime().Scenes().Register(0, "test", ManagerScene());
  ctx.runtime().Scenes().ReloadActive();
  // Twice the time StartManager allows for start-up, so a second manager that did start would show
  // in the counts below.
  PumpSeconds(1.0);
  EXPECT_EQ(game::AdManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<game::AdManager>(true).size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<game::MainThreadWorker>(true).size(), 1u);
  EXPECT_EQ(ads->ConsentRequestCount(), 1);
  EXPECT_EQ(ads->InitializeCount(), 2);
  EXPECT_EQ(ads->LoadCount("r-hf"), 1);
}

TEST_F(AdManagerTest, InstanceFindsAManagerOnAnInactiveObjectAndNothingWithoutOne) {
  ctx.LoadScene([](engine::Scene& scene) { scene.CreateObject("empty"); });
  EXPECT_EQ(game::AdManager::Instance(), nullptr);
  ctx.LoadScene([](engine::Scene& scene) {
    engine::SceneObject& o = scene.CreateObject("inactive");
    o.SetActive(false);
    o.AddComponent<game::AdManager>();
  });
  game::AdManager* found = game::AdManager::Instance();
  ASSERT_NE(found, nullptr);
  // The object was created in the loaded scene, yet it is now in the persistent one: an inactive
  // manager is moved there as well, so that a scene change does not take it away.
  EXPECT_EQ(&found->Owner().GetScene(), &ctx.runtime().Scenes().Persistent());
}

// ---- banners ----

class BannerTest : public AdManagerTest {};

struct BannerFallbackCase {
  std::vector<std::string> failing;
  std::string loadedId;  // empty: none
};

class BannerFallback : public AdManagerTest, public ::testing::WithParamInterface<BannerFallbackCase> {};

// The failing lists grow from the top tier down, so their size tells how far the fallback went:
// none failing keeps b-hf, one gives b-mf, two give b-base and three leave no banner.
TEST_P(BannerFallback, IdsFallBackFromHfToMfToBaseAndABaseFailureLeavesNoBanner) {
  const BannerFallbackCase& c = GetParam();
  FailUnits(c.failing);
  StartManager();
  // This is the adaptive banner's slot. The rectangle has ids of its own, and none of them is made
  // to fail here.
  auto& slot = *manager->_smartBannerAd;
  EXPECT_EQ(manager->IsBannerLoaded(), !c.loadedId.empty());
  if (!c.loadedId.empty()) {
    EXPECT_EQ(slot.mBannerAd->AdUnitId(), c.loadedId);
  }
  // A tier that failed has its id emptied, which is how the slot moves on: one failure clears the
  // Hf id, two clear the Mf id as well.
  EXPECT_EQ(slot.mBannerIdHf.empty(), !c.failing.empty());
  EXPECT_EQ(slot.mBannerIdMf.empty(), c.failing.size() >= 2);
  if (!c.failing.empty()) {
    EXPECT_TRUE(ctx.Logged("Banner view failed to load an ad with error : 0_Internal error (injected)._"));
    EXPECT_TRUE(ctx.Logged("Hf banner failed to load"));
  }
  // The base id is loaded once both tiers above it have failed. With three failures the count is
  // still 1, as no second try falls within the 0.5 s of start-up.
  EXPECT_EQ(ads->LoadCount("b-base"), c.failing.size() >= 2 ? 1 : 0);
  // A slot without a banner ignores show requests.
  manager->ShowBanner();
  EXPECT_EQ(manager->IsBannerShowing(), !c.loadedId.empty());
}

INSTANTIATE_TEST_SUITE_P(Tiers, BannerFallback,
                         ::testing::Values(BannerFallbackCase{{}, "b-hf"}, BannerFallbackCase{{"b-hf"}, "b-mf"},
                                           BannerFallbackCase{{"b-hf", "b-mf"}, "b-base"},
                                           BannerFallbackCase{{"b-hf", "b-mf", "b-base"}, ""}));

TEST_F(BannerTest, AShowBeforeLoadingIsForgottenAndOnlyTheNextShowMakesItVisible) {
  StartManager();  // initialisation asked to show the banner before it had loaded
  ASSERT_TRUE(manager->IsBannerLoaded());
  EXPECT_FALSE(manager->IsBannerShowing());
  // The manager's own answer and the SDK view's visibility are checked side by side, because the
  // first could be right while the second is not.
  EXPECT_FALSE(manager->_smartBannerAd->mBannerAd->IsVisible());
  manager->ShowBanner();
  EXPECT_TRUE(manager->IsBannerShowing());
  EXPECT_TRUE(manager->_smartBannerAd->mBannerAd->IsVisible());
  manager->HideBanner();
  EXPECT_FALSE(manager->_smartBannerAd->mBannerAd->IsVisible());
}

TEST_F(BannerTest, PanelsShowTheAdaptiveBannerAndTheRectangleOnlyWhileABannerPanelIsOpen) {
  StartManager();
  engine::SceneObject* shop = nullptr;
  engine::SceneObject* pause = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    shop = &scene.CreateObject("ShopPanel");
    // The panels are switched off before their components are added, so that opening them later is
    // what moves the banners.
    shop->SetActive(false);
    shop->AddComponent<game::Banner>().rectBannerPos = 5;
    pause = &scene.CreateObject("PausePanel");
    pause->SetActive(false);
    pause->AddComponent<game::BannerInverted>();
  });
  auto& rect = *manager->_rectBannerAd->mBannerAd;
  EXPECT_FALSE(manager->IsRectBannerShowing());
  shop->SetActive(true);
  EXPECT_TRUE(manager->IsBannerShowing());
  EXPECT_TRUE(manager->IsRectBannerShowing());
  // The code set as rectBannerPos on the shop panel has reached the SDK's view.
  EXPECT_EQ(rect.PositionCode(), 5);
  // The inverted panel hides the rectangle by opening, even though the shop panel is still open
  // beneath it.
  pause->SetActive(true);
  EXPECT_FALSE(manager->IsRectBannerShowing());
  shop->SetActive(false);
  pause->SetActive(false);
  // Closing both panels leaves the adaptive banner up, and closing the inverted one does not bring
  // the rectangle back.
  EXPECT_TRUE(manager->IsBannerShowing());
  EXPECT_FALSE(rect.IsVisible());
  // This time no inverted panel is involved, so it is the shop's own closing that must hide the
  // rectangle.
  shop->SetActive(true);
  shop->SetActive(false);
  EXPECT_FALSE(manager->IsRectBannerShowing());
}

}  // namespace
