/*
 * Exercises the ads SDK by loading, showing and destroying ads under chosen behaviour settings and
 * comparing the reported events with an exact list. Results come back through callbacks on the
 * SDK's own thread, so the tests call WaitIdle before reading them and guard what they collect
 * with a mutex or atomics. Load turns the asynchronous request into a plain call, and Recorder
 * keeps the events in order of arrival. The AdsBehaviour given to the SDK decides fill, failures,
 * consent answers and how the viewer acts.
 */
#include "sdk/AdsSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Zero delays keep the tests quick, but callbacks still arrive on another thread, so waiting is
// needed all the same.
sdk::AdsBehaviour Instant() {
  sdk::AdsBehaviour b;
  b.callbackDelaySeconds = 0.0;
  b.loadDelaySeconds = 0.0;
  return b;
}

// Everything an ad reports, in order, with whether it arrived off the test's thread.
struct Recorder {
  std::mutex m;
  std::vector<std::string> events;
  // Starts true and is cleared by the first event that arrives on the test's thread; nothing sets
  // it again, so one stray callback is enough to fail the check.
  std::atomic<bool> allOffMain{true};
  // Taken when the recorder is built, so it has to be created on the test's own thread.
  std::thread::id main = std::this_thread::get_id();

  void Add(std::string e) {
    if (std::this_thread::get_id() == main) allOffMain = false;
    std::lock_guard lock(m);
    events.push_back(std::move(e));
  }
  // Returns a copy made under the lock, so the caller can go through it while further events come
  // in.
  std::vector<std::string> Events() {
    std::lock_guard lock(m);
    return events;
  }
  // The callbacks keep a pointer to this recorder, so it must stay alive for as long as the SDK
  // can still call them.
  sdk::FullScreenAdListener Listener() {
    sdk::FullScreenAdListener l;
    l.paid = [this](const sdk::AdValue& v) { Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    l.impressionRecorded = [this] { Add("impression"); };
    l.clicked = [this] { Add("clicked"); };
    l.opened = [this] { Add("opened"); };
    l.closed = [this] { Add("closed"); };
    l.failedToOpen = [this](const sdk::AdError& e) { Add("failed " + e.message); };
    return l;
  }
};

// Returns null when the load fails, with the reason in errorOut if one was passed.
std::shared_ptr<sdk::FullScreenAd> Load(sdk::AdsSdk& ads, sdk::FullScreenAdKind kind, const std::string& id,
                                        std::optional<sdk::AdError>* errorOut = nullptr) {
  std::mutex m;
  std::shared_ptr<sdk::FullScreenAd> loaded;
  ads.LoadAd(kind, id, sdk::AdRequest{}, [&](std::shared_ptr<sdk::FullScreenAd> ad, const std::optional<sdk::AdError>& e) {
    std::lock_guard lock(m);
    loaded = std::move(ad);
    if (errorOut != nullptr) *errorOut = e;
  });
  // The callback writes to this function's locals by reference, so the function must not return
  // before the SDK is idle.
  ads.WaitIdle();
  std::lock_guard lock(m);
  return loaded;
}

TEST(AdsSdk, RewardedAdWatchedToTheEndEarnsBeforeItClosesAllOnTheCallbackThread) {
  sdk::AdsSdk ads(Instant());
  auto ad = Load(ads, sdk::FullScreenAdKind::Rewarded, "r-1");
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_NE(ad->GetResponseInfo().find("ResponseId"), std::string::npos);
  EXPECT_EQ(ad->GetResponseInfo().find("r-1"), std::string::npos);  // no id in loggable text
  Recorder r;
  ad->SetListener(r.Listener());
  // The reward has its own callback, apart from the listener. Recording both in one list is what
  // lets the test check that "earned" comes before "closed".
  ad->Show([&](const sdk::Reward&) { r.Add("earned"); });
  // Checked before WaitIdle: Show itself uses the ad up, without waiting for it to open or close.
  EXPECT_FALSE(ad->CanShowAd());  // shown once only
  ads.WaitIdle();
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "earned", "closed"}));
  EXPECT_TRUE(r.allOffMain);
  EXPECT_EQ(ads.ShownUnits(), (std::vector<std::string>{"r-1"}));
}

TEST(AdsSdk, ViewerWhoClosesEarlyEarnsNothingAndAShownAdFailsToOpenAgain) {
  auto b = Instant();
  b.viewer = sdk::ViewerBehaviour::ClosesEarly;
  sdk::AdsSdk ads(b);
  auto ad = Load(ads, sdk::FullScreenAdKind::RewardedInterstitial, "ri-1");
  ASSERT_TRUE(ad);
  Recorder r;
  ad->SetListener(r.Listener());
  ad->Show([&](const sdk::Reward&) { r.Add("earned"); });
  // The second Show is refused, and the refusal is reported after the events of the first, which
  // is why the failure is expected last and "closed" just once.
  ad->Show([&](const sdk::Reward&) { r.Add("earned"); });
  ads.WaitIdle();
  auto events = r.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "earned"), 0);
  EXPECT_EQ(events.back(), "failed The ad has already been shown.");
  EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 1);
}

TEST(AdsSdk, FillRateAndInjectedFailuresDecideLoads) {
  auto b = Instant();
  b.fillRateByUnit["never"] = 0.0;
  // The first two loads of this unit fail and the third succeeds. LoadCount reads 3 afterwards, so
  // failed attempts are counted too.
  b.loadFailuresByUnit["twice"] = 2;
  sdk::AdsSdk ads(b);
  std::optional<sdk::AdError> error;
  EXPECT_FALSE(Load(ads, sdk::FullScreenAdKind::Interstitial, "never", &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "No fill.");
  EXPECT_FALSE(Load(ads, sdk::FullScreenAdKind::Interstitial, "twice"));
  EXPECT_FALSE(Load(ads, sdk::FullScreenAdKind::Interstitial, "twice"));
  EXPECT_TRUE(Load(ads, sdk::FullScreenAdKind::Interstitial, "twice"));
  EXPECT_FALSE(Load(ads, sdk::FullScreenAdKind::Interstitial, ""));
  EXPECT_EQ(ads.LoadCount("twice"), 3);
}

TEST(AdsSdk, FailToOpenAndDestroyStopTheShow) {
  auto b = Instant();
  b.failToOpenUnits.insert("broken");
  sdk::AdsSdk ads(b);
  auto broken = Load(ads, sdk::FullScreenAdKind::Interstitial, "broken");
  Recorder r1;
  broken->SetListener(r1.Listener());
  broken->Show();
  ads.WaitIdle();
  // The ad loads normally and fails only when shown: the failure is the sole event, with no
  // "opened" or "closed" around it.
  EXPECT_EQ(r1.Events(), (std::vector<std::string>{"failed The ad failed to open (injected)."}));

  auto destroyed = Load(ads, sdk::FullScreenAdKind::Interstitial, "ok");
  Recorder r2;
  destroyed->SetListener(r2.Listener());
  destroyed->Destroy();
  // Showing a destroyed ad stays silent, unlike showing one twice, which reports a failure.
  destroyed->Show();
  ads.WaitIdle();
  EXPECT_TRUE(r2.Events().empty());
  EXPECT_FALSE(destroyed->CanShowAd());
}

TEST(AdsSdk, ConsentAnswersFollowTheSettingsAndRecordTheUnderAgeTag) {
  struct Case {
    // Each row holds the settings given to the SDK and then whether the info request and the form
    // are expected to report an error.
    std::string infoError, formError;
    bool required;
    bool infoFails, formFails;
  };
  const Case cases[] = {
      {"", "", false, false, false},
      {"no consent", "", false, true, false},
      {"", "form broke", true, false, true},
      {"", "form broke", false, false, false},  // no form needed, so no form error
  };
  for (const Case& c : cases) {
    auto b = Instant();
    b.consentInfoError = c.infoError;
    b.consentFormError = c.formError;
    b.consentRequired = c.required;
    sdk::AdsSdk ads(b);
    // Atomic because the SDK's thread raises them while the test's thread reads them.
    std::atomic<int> infoErrors{0}, formErrors{0};
    ads.RequestConsentInfoUpdate(sdk::ConsentRequest{true},
                                 [&](const std::optional<sdk::AdError>& e) { infoErrors += e ? 1 : 0; });
    ads.LoadAndShowConsentFormIfRequired([&](const std::optional<sdk::AdError>& e) { formErrors += e ? 1 : 0; });
    ads.WaitIdle();
    EXPECT_EQ(infoErrors.load(), c.infoFails ? 1 : 0) << c.infoError;
    EXPECT_EQ(formErrors.load(), c.formFails ? 1 : 0) << c.formError;
    ASSERT_TRUE(ads.LastConsentRequest());
    EXPECT_TRUE(ads.LastConsentRequest()->tagForUnderAgeOfConsent);
  }
}

TEST(AdsSdk, BannerLoadsThenShowsOnlyWhenAskedAndReportsFailuresWithCodeMessageDomain) {
  auto b = Instant();
  b.loadFailuresByUnit["bad"] = -1;
  sdk::AdsSdk ads(b);
  auto good = ads.CreateBanner("good", sdk::AdSize::MediumRectangle(), 4);
  // The good banner is placed by a position code, this one by the coordinates 10 and 20, which is
  // what UsesCustomPosition reports further down.
  auto bad = ads.CreateBanner("bad", sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(1280), 10, 20);
  Recorder r;
  sdk::BannerListener gl;
  gl.loaded = [&] { r.Add("good loaded"); };
  gl.paid = [&](const sdk::AdValue&) { r.Add("good paid"); };
  good->SetListener(gl);
  sdk::BannerListener bl;
  bl.loadFailed = [&](const sdk::AdError& e) { r.Add("bad " + e.Joined()); };
  bad->SetListener(bl);
  // Hidden before loading, the banner must stay hidden when the load finishes, although its loaded
  // and paid events are still reported.
  good->Hide();
  good->Load(sdk::AdRequest{});
  bad->Load(sdk::AdRequest{});
  ads.WaitIdle();
  // Joined puts code, message and domain together with underscores, so the failure text begins
  // with code 0.
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"good loaded", "good paid", "bad 0_Internal error (injected)._ironfold.ads.standin"}));
  EXPECT_TRUE(good->IsLoaded());
  EXPECT_FALSE(good->IsVisible());
  good->Show();
  good->SetPosition(6);
  EXPECT_TRUE(good->IsVisible());
  EXPECT_EQ(good->PositionCode(), 6);
  EXPECT_TRUE(bad->UsesCustomPosition());
  EXPECT_EQ(ads.Banners().size(), 2u);
  // Destroying takes the banner off the SDK's list at once, even though the test still holds a
  // pointer to it.
  bad->Destroy();
  EXPECT_EQ(ads.Banners().size(), 1u);
  EXPECT_EQ(sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(1280), (sdk::AdSize{1280, 85}));
}

TEST(AdsSdk, AnAdOutlivingTheSdkGetsNoMoreCallbacks) {
  std::shared_ptr<sdk::FullScreenAd> ad;
  Recorder r;
  {
    auto b = Instant();
    b.callbackDelaySeconds = 30.0;  // still pending when the SDK goes
    // The SDK starts with no delays so that the load can finish; the 30 s delay is switched on
    // afterwards and affects only the show.
    sdk::AdsSdk ads(Instant());
    ad = Load(ads, sdk::FullScreenAdKind::Interstitial, "i");
    ads.SetBehaviour(b);
    ad->SetListener(r.Listener());
    // The callbacks of this show are still waiting when the scope ends and the SDK is destroyed.
    // They must be dropped, not delivered late or waited for.
    ad->Show();
  }
  // The ad is still held here, so Show can be called with its SDK gone; it must return without
  // reporting anything.
  ad->Show();
  EXPECT_TRUE(r.Events().empty());
}

}  // namespace
