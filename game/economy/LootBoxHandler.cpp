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
}  // namespace

void LootBoxHandler::OnSceneStart() {
  started_ = true;
  StartSequence(Open());
}

void LootBoxHandler::OnActivate() {
  if (started_ && !done_) StartSequence(Open());
}

engine::Sequence LootBoxHandler::Open() {
  co_await engine::WaitSeconds{0.5};
  Trigger(lootBoxAnimator, "OpenBox");
  co_await engine::WaitSeconds{0.5};
  Show(coinParticle, true);
  if (engine::Text* text = rewardText.Get()) text->SetText("+" + engine::FormatInt(reward));
  if (!paid_ && reward > 0) engine::PersistentStore::Current().AddIntSaturating(PrefKeys::CashEarned, reward, 500);
  paid_ = true;
  if (CoinsGenerator* generator = CoinsGenerator::instance.Get()) generator->Add();
  co_await engine::WaitSeconds{3.0};
  Show(coinParticle, false);
  Trigger(lootBoxAnimator, "BoxOut");
  co_await engine::WaitSeconds{1.5};
  Show(snowBoxContainer, false);
  Show(confettiParticle, true);
  done_ = true;
  engine::Destroy(&Owner(), 4.0);
}

}  // namespace game
