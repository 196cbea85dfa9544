/*
 * NextObject starts Swap as a sequence; both handles are read after the wait, so the objects
 * assigned at that moment are swapped.
 */
#include "game/shell/TransformationHandlerMenu.h"

namespace game {

TransformationHandlerMenu::TransformationHandlerMenu() { ExposeMethod("NextObject", [this] { NextObject(); }); }

void TransformationHandlerMenu::NextObject() { StartSequence(Swap()); }

engine::Sequence TransformationHandlerMenu::Swap() {
  co_await engine::WaitRealSeconds{1.0};
  _objectToDeactive->SetActive(false);
  _objectToActive->SetActive(true);
}

}  // namespace game
