/*
 * Checks small mission widgets one by one: text typed out letter by letter, a popup that hides
 * itself, the button set of the level-end panel and the respawn countdown. Each test builds a tiny
 * scene and steps time through the runtime. Several widgets react to being activated, so switching
 * objects off and on is part of the test, not just setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/Fader.h"
#include "game/missions/HideSceneObject.h"
#include "game/missions/LevelCompleteBtnManager.h"
#include "game/missions/TextWriteEffect.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;

namespace {

TEST(TextWriteEffect, TypesWholeCharactersAtItsSpeed) {
  // 12 characters, two of them two bytes long: 0.05 s each, never half a letter.
  const std::string full = "Größte Wette";
  testing_support::TestContext ctx;
  engine::Text* text = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& o = s.CreateObject("Line");
    text = &o.AddComponent<engine::Text>(full);
    o.AddComponent<game::TextWriteEffect>();
  });
  EXPECT_EQ(text->GetText(), "G") << "the first character at once";
  double done = -1.0;
  // Stops after 60 frames, one second; if the text never completes, done stays -1 and the final
  // check fails.
  for (int frame = 1; frame <= 60 && done < 0.0; ++frame) {
    ctx.StepFrames(1);
    const std::string& shown = text->GetText();
    // At each frame the shown text must be the beginning of the full one.
    ASSERT_EQ(full.compare(0, shown.size(), shown), 0) << shown;
    if (shown.size() < full.size()) {
      // In UTF-8 a byte whose top two bits are 10 continues a character. If the next unshown byte
      // is one, the cut fell inside a letter, as between the two bytes of "ö".
      const auto next = static_cast<unsigned char>(full[shown.size()]);
      ASSERT_NE(next & 0xC0, 0x80) << "a letter cut in half: " << shown;
    } else {
      done = frame / 60.0;
    }
  }
  EXPECT_NEAR(done, 0.55, 0.04) << "11 more characters after the first, 0.05 s each";
}

TEST(HideSceneObject, HidesOnRealTimeAndStartsOverWhenShownAgain) {
  testing_support::TestContext ctx;
  SceneObject* popup = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    popup = &s.CreateObject("Popup");
    popup->AddComponent<game::HideSceneObject>().time = 1.0f;
  });
  // With scaled time stopped, the popup can hide only if it counts real time.
  engine::Time::SetTimeScale(0.0f);  // behind an end panel
  ctx.Simulate(0.6);
  EXPECT_TRUE(popup->IsActiveSelf());
  popup->SetActive(false);
  popup->SetActive(true);  // shown again: a full second from now
  // 1.2 s in all since the first showing, so a timer that had not started over would have hidden
  // it by now. The next 0.5 s makes 1.1 s since the second showing.
  ctx.Simulate(0.6);
  EXPECT_TRUE(popup->IsActiveSelf());
  ctx.Simulate(0.5);
  EXPECT_FALSE(popup->IsActiveSelf());
  engine::Time::SetTimeScale(1.0f);
}

TEST(LevelCompleteBtnManager, TheFirstPanelEverShowsTheFirstSessionButtons) {
  // Created outside the loop so that it survives both runs, while the context and scene are built
  // anew each time.
  std::shared_ptr<engine::PersistentStore> store(engine::PersistentStore::InMemory());
  for (int run = 0; run < 2; ++run) {  // the second run stands for a restart of the app
    SCOPED_TRACE(run);
    testing_support::TestContext ctx;
    ctx.runtime().GetServices().Set<engine::PersistentStore>(store);
    SceneObject *panel = nullptr, *first = nullptr, *common = nullptr;
    ctx.LoadScene([&](engine::Scene& s) {
      panel = &s.CreateObject("CompletedPanel");
      first = &s.CreateObject("FirstSessionButtons", &panel->GetTransform());
      common = &s.CreateObject("CommonButtons", &panel->GetTransform());
      auto& buttons = panel->AddComponent<game::LevelCompleteBtnManager>();
      buttons.firstSessionBtnPanel = first;
      buttons.commonBtnPanel = common;
      // Hidden while loading, so the first SetActive(true) below counts as the first showing.
      panel->SetActive(false);
    });
    for (int shown = 0; shown < 2; ++shown) {
      panel->SetActive(true);
      const bool firstEver = run == 0 && shown == 0;
      EXPECT_EQ(first->IsActiveSelf(), firstEver) << shown;
      EXPECT_EQ(common->IsActiveSelf(), !firstEver) << shown;
      // The next pass needs a real change from hidden to shown, or the panel would not react.
      panel->SetActive(false);
    }
    EXPECT_EQ(store->GetInt(game::LevelCompleteBtnManager::kFirstSessionKey, 0), 1);
  }
}

TEST(Fader, CountsDownHidesAndReArmsForTheNextWait) {
  testing_support::TestContext ctx;
  game::Fader* fader = nullptr;
  SceneObject *panel = nullptr, *controls = nullptr;
  engine::Text* count = nullptr;
  engine::Image* ring = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    panel = &s.CreateObject("Fader");
    count = &s.CreateObject("FaderTimerText", &panel->GetTransform()).AddComponent<engine::Text>("");
    ring = &s.CreateObject("RespawnImage", &panel->GetTransform()).AddComponent<engine::Image>();
    panel->SetActive(false);
    controls = &s.CreateObject("PlayerControls");
    fader = &s.CreateObject("Respawn").AddComponent<game::Fader>();
    fader->faderPanel = panel;
    fader->FaderTimer = 3;
    fader->FaderTimerText = count;
    fader->RespawnImage = ring;
    fader->PlayerControls = controls;
  });
  EXPECT_EQ(count->GetText(), "3");
  // The second pass shows that the count, ring and panel are restored and not left at their end
  // values.
  for (int wait = 0; wait < 2; ++wait) {
    SCOPED_TRACE(wait);
    // The test switches the controls off itself; the fader is expected to bring them back at the
    // end of the wait.
    controls->SetActive(false);
    fader->ActivateFader();
    fader->ActivateFader();  // a second call during the wait changes nothing
    EXPECT_TRUE(panel->IsActiveSelf());
    // A timer of 3 takes four seconds in all: 3, 2, 1 and 0 are each shown for one. After the
    // first of them a quarter is gone, so the ring is near 0.75.
    ctx.Simulate(1.05);
    EXPECT_EQ(count->GetText(), "2");
    EXPECT_NEAR(ring->FillAmount(), 0.75f, 0.03f);
    ctx.Simulate(2.0);
    EXPECT_EQ(count->GetText(), "0");
    EXPECT_TRUE(panel->IsActiveSelf());
    ctx.Simulate(1.0);
    EXPECT_FALSE(panel->IsActiveSelf()) << "gone a second after reaching 0";
    EXPECT_TRUE(controls->IsActiveSelf());
    EXPECT_EQ(count->GetText(), "3") << "ready for the next wait";
    EXPECT_EQ(fader->FaderTimer, 3);
  }
}

}  // namespace
