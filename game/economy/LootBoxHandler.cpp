/*
 * Runs a loot box from closed lid to destroyed object as one timed sequence. OnSceneStart launches
 * it first, and OnActivate launches it again after a hide; started_ keeps the first activation
 * from opening the box a second time. paid_ outlasts a restart, so the stored balance is raised
 * only once.
 */
#include "game/economy/LootBoxHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"
#include "game/economy/CoinsGenerator.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
void Trigger(const engine::Handle<engine::Animator>& animator, const char* name) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}
// A wait on game time or, for a box over a stopped game, on real time.
struct Pause {
  double seconds;
  bool real;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::Sequence::Handle h) const {
    // Hands the coroutine to one of two engine waits, so Open is written once for both clocks.
    if (real) {
      engine::WaitRealSeconds{seconds}.await_suspend(h);
    } else {
      engine::WaitSeconds{seconds}.await_suspend(h);
    }
  }
  void await_resume() const noexcept {}
};

}  // namespace

void LootBoxHandler::OnSceneStart() {
  started_ = true;
  StartSequence(Open());
}

void LootBoxHandler::OnActivate() {
  if (started_ && !done_) StartSequence(Open());
}

engine::Sequence LootBoxHandler::Open() {
  // Counted from here, the lid opens at 0.5 s, the coins show at 1 s, the box leaves at 4 s and is
  // hidden at 5.5 s.
  co_await Pause{0.5, unscaledTime};
  Trigger(lootBoxAnimator, "OpenBox");
  co_await Pause{0.5, unscaledTime};
  Show(coinParticle, true);
  if (engine::Text* text = rewardText.Get()) text->SetText("+" + engine::FormatInt(reward));
  if (!paid_ && reward > 0) engine::PersistentStore::Current().AddIntSaturating(PrefKeys::CashEarned, reward, 500);
  paid_ = true;
  if (CoinsGenerator* generator = CoinsGenerator::instance.Get()) generator->Add();
  co_await Pause{3.0, unscaledTime};
  Show(coinParticle, false);
  Trigger(lootBoxAnimator, "BoxOut");
  co_await Pause{1.5, unscaledTime};
  Show(snowBoxContainer, false);
  Show(confettiParticle, true);
  // Set before the last wait, so a box hidden during its confetti does not open again when shown.
  done_ = true;
  co_await Pause{4.0, unscaledTime};
  engine::Destroy(&Owner());
}

}  // namespace game
