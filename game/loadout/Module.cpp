/*
 * Ties a module to a mount and passes layer, owner, root transform and activation on to its
 * objects and listeners. Mount places the attachment items on the mount's points and Unmount
 * brings them back under the module.
 */
#include "game/loadout/Module.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/projectiles/IRootTransformUser.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/GameAgent.h"

namespace tarsk::kestrel {

namespace {

void SetLayerRecursively(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().Children()) SetLayerRecursively(child->Owner(), layer);
}

std::vector<engine::Handle<engine::Component>> FindRootTransformUsers(engine::SceneObject& root) {
  std::vector<engine::Handle<engine::Component>> out;
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
    if (dynamic_cast<IRootTransformUser*>(c) != nullptr) out.emplace_back(c);
  }
  return out;
}

}  // namespace

void Module::OnCreate() {
  rootTransformUsers_ = FindRootTransformUsers(Owner());
  created_ = true;
}

void Module::SetLayer(int layer) {
  if (setChildLayers) {
    SetLayerRecursively(Owner(), layer);
  } else {
    Owner().SetLayer(layer);
  }
}

void Module::SetOwner(GameAgent* gameAgent) {
  if (gameAgent == nullptr) {
    onNoOwner.Invoke();
  } else if (gameAgent->isPlayer) {
    onOwnedByPlayer.Invoke();
  } else {
    onOwnedByAI.Invoke();
  }
}

void Module::Mount(ModuleMount* mount) {
  if (mount != nullptr) {
    const auto& points = mount->AttachmentPoints();
    // Items and points pair up by index until the shorter list ends: with three items and two
    // points the third item stays put. A missing item or point skips only its own pair.
    for (std::size_t i = 0; i < attachmentItems.size() && i < points.size(); ++i) {
      engine::SceneObject* item = attachmentItems[i].Get();
      engine::SceneObject* point = points[i].Get();
      if (item == nullptr || point == nullptr) continue;
      engine::Transform& t = item->GetTransform();
      t.SetPositionAndRotation(point->GetTransform().Position(), point->GetTransform().Rotation());
      if (parentAttachmentItems) t.SetParent(&point->GetTransform(), true);
    }
  }
  // Stored before the event so that listeners can read it. A null mount moves nothing but still
  // raises the event.
  moduleMount = mount;
  onMounted.Invoke();
}

void Module::Unmount() {
  for (const auto& h : attachmentItems) {
    engine::SceneObject* item = h.Get();
    // Items that Mount did not reparent may still be direct children and need no move.
    if (item != nullptr && item->GetTransform().Parent() != &GetTransform()) {
      item->GetTransform().SetParent(&GetTransform(), true);
    }
  }
  moduleMount.Reset();
  onUnmounted.Invoke();
}

void Module::SetRootTransform(engine::Transform* rootTransform) {
  onSetRootTransform.Invoke(rootTransform);
  // A module added before it was ever active has not collected its users yet.
  if (!created_) rootTransformUsers_ = FindRootTransformUsers(Owner());
  for (const auto& h : rootTransformUsers_) {
    // A handle that resolves to null makes the cast null too, so that user is skipped.
    if (auto* user = dynamic_cast<IRootTransformUser*>(h.Get())) user->SetRootTransform(rootTransform);
  }
}

void Module::SetActivated(bool activate) {
  // Events fire only on a change, so activating twice raises one. Listeners still see the old
  // isActivated, which is updated last.
  if (activate && !isActivated) onActivated.Invoke();
  if (!activate && isActivated) onDeactivated.Invoke();
  isActivated = activate;
}

}  // namespace tarsk::kestrel
