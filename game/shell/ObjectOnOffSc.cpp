/*
 * Mirrors its owner's activation onto two object lists; an object in both ends in the second
 * list's state, because that loop runs last.
 */
#include "game/shell/ObjectOnOffSc.h"

namespace game {

void ObjectOnOffSc::OnActivate() { Apply(true); }
void ObjectOnOffSc::OnDeactivate() { Apply(false); }

void ObjectOnOffSc::Apply(bool shown) {
  // Entries destroyed meanwhile are skipped.
  for (const auto& o : ObjectToOn) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
  }
  for (const auto& o : ObjectToOff) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(!shown);
  }
}

}  // namespace game
