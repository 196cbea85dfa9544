#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/pickups/SessionVideoOffers.h"
#include "game/services/AdManager.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using game::SessionVideoOffers;

namespace {

// The offers with their panels and no ad manager at all: no video can ever play.
struct Offers {
  Offers() {
    game::AdManager::ResetForTests();
    ctx.LoadScene([this](engine::Scene& s) {
      offers = &s.CreateObject("Session").AddComponent<SessionVideoOffers>();
      for (auto* panel : {&offers->watchVideoForHealthPanel, &offers->watchVideoForFlyingChairPanel,
                          &offers->videoNotAvailablePanel}) {
        SceneObject& o = s.CreateObject("Panel");
        o.SetActive(false);
        *panel = &o;
      }
    });
  }
  ~Offers() { SessionVideoOffers::ResetForTests(); }
  bool Shown(const SessionVideoOffers::Object& o) const { return o->IsActiveSelf(); }

  testing_support::TestContext ctx;
  SessionVideoOffers* offers = nullptr;
};

TEST(SessionVideoOffers, WithNoVideoToPlayEachYesSaysSoAndEachNoClosesItsOffer) {
  Offers o;
  SessionVideoOffers& s = *o.offers;
  SceneObject& station = engine::CreateObject("Station");  // no station component: nothing to heal
  s.ShowWatchVideoForHealthPanel(station);
  EXPECT_TRUE(o.Shown(s.watchVideoForHealthPanel));
  EXPECT_EQ(s.healthDevice.Get(), &station);
  s.OnWatchVideoForHealthYesBtnClick();
  EXPECT_TRUE(o.Shown(s.videoNotAvailablePanel));
  EXPECT_TRUE(o.Shown(s.watchVideoForHealthPanel)) << "the offer stays for another try";
  s.OnWatchVideoForHealthNoBtnClick();
  EXPECT_FALSE(o.Shown(s.watchVideoForHealthPanel));

  s.videoNotAvailablePanel->SetActive(false);
  s.watchVideoForFlyingChairPanel->SetActive(true);
  s.OnWatchVideoForFlyingChairYesClick();
  EXPECT_TRUE(o.Shown(s.videoNotAvailablePanel));
  s.OnWatchVideoForFlyingChairNoClick();
  EXPECT_FALSE(o.Shown(s.watchVideoForFlyingChairPanel));
  // A reward for a station that has gone (or never was one) is dropped on the main thread.
  s.GiveHealthReward();
  o.ctx.StepFrames(2);
  EXPECT_TRUE(o.ctx.Errors().empty());
}

}  // namespace
