/*
 * Turns a watched video into a second payment of the level's points. The click asks for a video,
 * the reward callback queues a job through MainThreadWorker, and PayDouble adds to the stored
 * balance, hides the button and starts the success panel. The paid_ flag is tested at the click
 * and again at the payment.
 */
#include "game/economy/DoubleRewardOffer.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/pickups/RewardedVideo.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

DoubleRewardOffer::DoubleRewardOffer() {
  ExposeMethod("WatchRewardedVideo", [this] { WatchRewardedVideo(); });
}

DoubleRewardOffer* DoubleRewardOffer::Instance() { return engine::FindObjectOfType<DoubleRewardOffer>(); }

void DoubleRewardOffer::WatchRewardedVideo() {
  if (paid_) return;
  // The reward can come after this component is gone, so the callback holds a handle and does
  // nothing when it no longer resolves.
  engine::Handle<DoubleRewardOffer> self(this);
  if (!RequestRewardedVideo(AdsLocation::Rewarded_DoubleReward, [self] {
        if (DoubleRewardOffer* offer = self.Get()) offer->GiveDoubleReward();
      })) {
    Show(videoNotAvailablePanel, true);
  }
}

void DoubleRewardOffer::GiveDoubleReward() {
  MainThreadWorker::AddJob(engine::Handle<DoubleRewardOffer>(this), [](DoubleRewardOffer& o) { o.PayDouble(); });
}

void DoubleRewardOffer::PayDouble() {
  // Two videos asked for before the first reward came would otherwise pay twice.
  if (paid_) return;
  MainManager* main = MainManager::instance.Get();
  // Leaving before paid_ is set means a later reward can still pay once a manager exists.
  if (main == nullptr) return;
  paid_ = true;
  engine::PersistentStore::Current().AddIntSaturating(PrefKeys::CashEarned, main->pointsScored, 500);
  Show(doubleRewardBtn, false);
  // Widened before doubling, as twice a large int would overflow: 1,500,000,000 points show as
  // 3,000,000,000.
  if (engine::Text* text = levelReardText.Get()) text->SetText(engine::FormatInt(2 * static_cast<std::int64_t>(main->pointsScored)));
  engine::Log::Info("double reward: " + engine::FormatInt(main->pointsScored) + " coins more");
  StartSequence(Disable2xPanel());
}

engine::Sequence DoubleRewardOffer::Disable2xPanel() {
  Show(success2xReward, true);
  Show(doubleRewardBtn, false);
  co_await engine::WaitRealSeconds{kSuccessSeconds};
  Show(success2xReward, false);
}

}  // namespace game
