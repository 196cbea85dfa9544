/*
 * Replays a staged reveal on each activation. OnActivate records the objects' starting poses once,
 * puts them all back, hidden, and starts Reveal, which shows them in turn and hands each to the
 * tweener. The recorded poses are matched by index, so `objects` must not grow or be reordered
 * after the first activation.
 */
#include "game/economy/CompletePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/tween/Tweener.h"

namespace game {

void CompletePanel::OnActivate() {
  if (!startsKnown_) {
    startsKnown_ = true;
    for (const auto& handle : objects) {
      Start start;
      if (engine::SceneObject* o = handle.Get()) start = {o->GetTransform().LocalPosition(), o->GetTransform().LocalScale()};
      starts_.push_back(start);
    }
  }
  // A replay starts from the first object again: every object hidden and back at its start.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (engine::SceneObject* o = objects[i].Get()) {
      // A tween left from an earlier showing would go on moving the object away from the pose
      // restored below.
      kits::Tweener::Kill(*o);
      o->SetActive(false);
      o->GetTransform().SetLocalPosition(starts_[i].position);
      o->GetTransform().SetLocalScale(starts_[i].scale);
    }
  }
  if (!objects.empty()) StartSequence(Reveal());
}

engine::Sequence CompletePanel::Reveal() {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The wait comes first: by default object 0 appears at 0.5 s and object 1 at 1.0 s, just as
    // the first move ends.
    co_await engine::WaitRealSeconds{time_};
    engine::SceneObject* o = objects[i].Get();
    if (o == nullptr) continue;
    o->SetActive(true);
    engine::SceneObject* marker = i < pos.size() ? pos[i].Get() : nullptr;
    if (marker == nullptr) {
      engine::Log::Warning("CompletePanel: no place for " + o->Name() + "; the reveal ends there");
      co_return;
    }
    kits::Tweener::Move(*o, marker->GetTransform().Position(), kMoveSeconds).SetEase(kits::Ease::InOutBack).SetUnscaled();
    kits::Tweener::Scale(*o, marker->GetTransform().LocalScale(), kMoveSeconds).SetEase(kits::Ease::InOutBack).SetUnscaled();
  }
}

}  // namespace game
