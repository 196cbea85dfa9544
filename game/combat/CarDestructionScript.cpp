#include "game/combat/CarDestructionScript.h"

#include "engine/animation/Animator.h"
#include "engine/scene/World.h"

namespace game {

CarDestructionScript::CarDestructionScript() { ExposeMethod("DisableAnimator", [this] { DisableAnimator(); }); }

void CarDestructionScript::OnActivate() {
  // Leaving the parent waits for the frame: the parent may be walking its children to show them.
  leaving_ = true;
  engine::Destroy(&Owner(), kLifeSeconds);
}

void CarDestructionScript::OnFrame() {
  if (!leaving_) return;
  leaving_ = false;
  GetTransform().SetParent(nullptr);
}

void CarDestructionScript::DisableAnimator() {
  if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

}  // namespace game
