/*
 * Grabs a target by parenting it to the hand, and throws it by unparenting it and sending it a
 * force. Enabling the component opens the volume; each frame an empty hand looks for a match, and
 * disabling the component throws. Item links the steps: while it is not 0, no further search is
 * made.
 */
#include "game/combat/Pick.h"

#include "engine/messaging/Messages.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Messages.h"
#include "game/combat/HeldColliders.h"
#include "game/combat/PowerTargets.h"

namespace game {

Pick& Pick::Build(engine::SceneObject& robot, const char* name, const engine::Vector3& at, int targetItem,
                  float radius) {
  engine::SceneObject& hand = robot.GetScene().CreateObject(name, &robot.GetTransform());
  hand.GetTransform().SetLocalPosition(at);
  auto& volume = hand.AddComponent<engine::SphereCollider>();
  // The volume is set up here as well as in OnCreate, because pick is assigned only after the Pick
  // component has been added.
  volume.SetRadius(radius);
  volume.SetTrigger(true);
  volume.SetEnabled(false);
  Pick& p = hand.AddComponent<Pick>();
  p.pick = &volume;
  p.TargetItem = targetItem;
  p.SetEnabled(false);
  return p;
}

void Pick::OnCreate() {
  if (auto* c = pick.Get()) {
    c->SetTrigger(true);
    c->SetEnabled(false);
  }
  SetEnabled(false);
}

// TryGrab gives up while the volume is disabled, and OnFrame searches only while Item is 0, so
// both must be reset for a new grab.
void Pick::OnActivate() {
  if (auto* c = pick.Get()) c->SetEnabled(true);
  Item = 0;
}

void Pick::OnDeactivate() { ___Throw(); }

void Pick::OnFrame() {
  if (Item == 0) TryGrab();
  // What the hand holds stays in its palm.
  engine::Transform& self = GetTransform();
  if (self.ChildCount() > 0) {
    engine::Transform& held = self.GetChild(0);
    held.SetLocalPosition(engine::Vector3(0.0f));
    held.SetLocalRotation(engine::IdentityRotation());
  }
}

// Asked of the world each frame, as the whirl does: what came into the open hand.
void Pick::TryGrab() {
  engine::SphereCollider* volume = pick.Get();
  if (volume == nullptr || !volume->IsEnabled()) return;
  for (engine::Collider* c : engine::Physics::OverlapSphere(GetTransform().Position(), volume->Radius(),
                                                            engine::LayerMasks::kEverything,
                                                            engine::QueryTriggers::Collide)) {
    if (!c->IsEnabled()) continue;
    // With TargetItem 2 an enemy matches and a vehicle in the same overlap is skipped; a value
    // other than 1 or 2 matches nothing.
    const bool wanted = (c->Owner().CompareTag("Vehicle") && TargetItem == 1) ||
                        (c->Owner().CompareTag("Enemy") && TargetItem == 2);
    if (!wanted) continue;
    Item = TargetItem;
    volume->SetEnabled(false);
    engine::SceneObject& target = PowerTargets::TargetOf(*c);
    // Grab comes before c is switched off: HeldColliders records only colliders that are still on,
    // so in the other order a collider of the target itself would stay off after the throw.
    Grab(target);
    c->SetEnabled(false);  // a collider outside the target's hierarchy stays off once thrown
    return;
  }
}

void Pick::Grab(engine::SceneObject& target) {
  HeldColliders::SwitchOff(target, true);
  PowerTargets::StopDriving(target);
  if (auto* body = target.GetComponent<engine::Rigidbody>()) {
    body->SetKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
  // The parent is the hand, so the target becomes the child that OnFrame centres in the palm and
  // that ___Throw later lets go.
  target.GetTransform().SetParent(&GetTransform(), true);
}

void Pick::___Throw() {
  engine::Transform& self = GetTransform();
  if (self.ChildCount() > 0) {
    // The child is the object Grab parented, and so the one that carries the record Restore reads.
    engine::SceneObject& held = self.GetChild(0).Owner();
    held.GetTransform().SetParent(nullptr, true);
    HeldColliders::Restore(held);  // it lands where it is thrown
    // The push follows the fighter's facing, not the hand's: a forward of (0, 0, 1) gives (0, 0,
    // 100).
    engine::SendMessage(held, messages::ApplyForce, PowerTargets::FighterOf(self).Forward() * kThrow);
    Item = 0;
  }
  if (auto* c = pick.Get()) c->SetEnabled(false);
  if (auto* c = other.Get()) c->SetEnabled(false);
}

}  // namespace game
