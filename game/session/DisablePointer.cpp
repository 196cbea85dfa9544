#include "game/session/DisablePointer.h"

#include "engine/scene/SceneObject.h"

namespace game {

DisablePointer::DisablePointer() {
  ExposeMethod("HidePointer", [this] { Owner().SetActive(false); });
}

void DisablePointer::OnActivate() {
  // A hint shown again restarts its 10 s.
  CancelInvoke("HidePointer");
  Invoke("HidePointer", seconds);
}

}  // namespace game
