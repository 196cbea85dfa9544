/*
 * Carries one spawned coin to its target and then pulses the counter. Fly keeps the time and
 * raises startMove; OnFrame does nothing until then, and afterwards moves the coin one step a
 * frame.
 */
#include "game/economy/MoveCoins.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/economy/CoinsGenerator.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace game {

void MoveCoins::OnActivate() {
  if (started_) return;
  started_ = true;
  StartSequence(Fly());
}

engine::Sequence MoveCoins::Fly() {
  co_await engine::WaitSeconds{kWaitBeforeFlight};
  startMove = true;
  // Scheduled 0.25 s after the coin shows and due at 1.25 s, so the pulse at 0.5 s still runs
  // before the coin is gone.
  engine::Destroy(&Owner(), kFlightSeconds);
  co_await engine::WaitSeconds{kWaitBeforeFlight};
  if (CoinsGenerator* generator = CoinsGenerator::instance.Get()) {
    if (kits::UiPanelAnimation* pulse = generator->coinBgAnimator.Get()) pulse->PlayCustom();
  }
}

void MoveCoins::OnFrame() {
  if (!startMove) return;
  engine::SceneObject* to = target.Get();
  if (to == nullptr) return;
  engine::Transform& t = GetTransform();
  t.SetPosition(engine::MoveTowards(t.Position(), to->GetTransform().Position(), speed * engine::Time::DeltaTime()));
}

}  // namespace game
