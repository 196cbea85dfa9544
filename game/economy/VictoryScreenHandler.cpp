/*
 * Drives the panels that follow a won level. OnActivate stops the music and fills in the figures
 * from MainManager, and the button handlers, exposed by name, swap one panel for the next. The
 * video offer takes a longer path: the reward callback queues a job through MainThreadWorker, and
 * that job, Pay1000Coins, writes the stored balance and the points on screen.
 */
#include "game/economy/VictoryScreenHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/pickups/RewardedVideo.h"
#include "game/services/AdManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& text, std::int64_t value) {
  if (engine::Text* t = text.Get()) t->SetText(engine::FormatInt(value));
}
// Holds a 64-bit sum within the int range: 2,147,483,000 plus 1000 becomes 2,147,483,647 instead
// of overflowing.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

VictoryScreenHandler::VictoryScreenHandler() {
  ExposeMethod("OnVictoryPanelNextBtnClick", [this] { OnVictoryPanelNextBtnClick(); });
  ExposeMethod("OnCompletePanelNextClick", [this] { OnCompletePanelNextClick(); });
  ExposeMethod("OnSkipTryThisBtnClick", [this] { OnSkipTryThisBtnClick(); });
  ExposeMethod("ShowVideoFor1000Coins", [this] { ShowVideoFor1000Coins(); });
}

VictoryScreenHandler* VictoryScreenHandler::Instance() { return engine::FindObjectOfType<VictoryScreenHandler>(); }

void VictoryScreenHandler::OnActivate() {
  MainManager* main = _mainManager.Get();
  // A source set beforehand is kept; the manager's is only a fallback.
  if (!mainAudioSource && main != nullptr) mainAudioSource = main->mainAudioSource;
  if (engine::AudioSource* music = mainAudioSource.Get()) music->Stop();
  // The music is stopped before this test, so a configured source falls silent even without a
  // manager, while the texts stay as they were.
  if (main == nullptr) return;
  SetText(totalRobotKilledText, main->totalRobotsKilled);
  SetText(totalCarsDestroyedText, main->totalCarsDestroyed);
  SetText(coinsEarnedText, main->pointsScored);
  // Widening the first term makes the whole sum 64-bit, so only the result needs limiting. 12
  // robots, 3 cars and 500 points give 515.
  totalScore = Saturate(static_cast<std::int64_t>(main->totalRobotsKilled) + main->totalCarsDestroyed + main->pointsScored);
  SetText(totalScoreText, totalScore);
}

void VictoryScreenHandler::OnVictoryPanelNextBtnClick() {
  Show(victoryPanel, false);
  Show(completePanel, true);
  if (AdManager* ads = AdManager::Instance()) {
    ads->AdLocation(AdsLocation::Interstitial_VictoryPanel);
    ads->Show_InterstitialAd();
  }
}

void VictoryScreenHandler::OnCompletePanelNextClick() {
  Show(completePanel, false);
  Show(tryItemPanel, true);
}

// Only the time scale changes here; the panel itself is not hidden.
void VictoryScreenHandler::OnSkipTryThisBtnClick() { engine::Time::SetTimeScale(1.0f); }

void VictoryScreenHandler::ShowVideoFor1000Coins() {
  // Offline, or with no video to play, the player is told so rather than left waiting.
  engine::Handle<VictoryScreenHandler> self(this);
  if (!RequestRewardedVideo(AdsLocation::Rewarded_VictoryCoins, [self] {
        if (VictoryScreenHandler* v = self.Get()) v->Give1000CoinsReward();
      })) {
    Show(videoNotAvailablePanel, true);
  }
}

void VictoryScreenHandler::Give1000CoinsReward() {
  MainThreadWorker::AddJob(engine::Handle<VictoryScreenHandler>(this),
                           [](VictoryScreenHandler& v) { v.Pay1000Coins(); });
}

void VictoryScreenHandler::Pay1000Coins() {
  // The stored balance is paid whether or not a manager is found; only the points and their text
  // depend on one.
  engine::PersistentStore::Current().AddIntSaturating(PrefKeys::CashEarned, kVideoCoins, 500);
  if (MainManager* main = _mainManager.Get()) {
    // DoubleRewardOffer pays out of the manager's pointsScored too. Where both use the same
    // manager, 300 points become 1300 here, and a later doubling adds 1300 to the balance.
    main->pointsScored = Saturate(static_cast<std::int64_t>(main->pointsScored) + kVideoCoins);
    SetText(main->rewardText, main->pointsScored);
  }
  Show(coinsRewardPopup, true);
  engine::Log::Info("victory video: " + engine::FormatInt(kVideoCoins) + " coins");
}

}  // namespace game
