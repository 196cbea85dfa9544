#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"

namespace game {

// Swaps two garage display objects one real second after NextObject (a transformation shown
// in the menu, also behind paused screens).
class TransformationHandlerMenu : public engine::Component {
 public:
  TransformationHandlerMenu();

  engine::Handle<engine::SceneObject> _objectToDeactive;
  engine::Handle<engine::SceneObject> _objectToActive;

  void NextObject();

 private:
  engine::Sequence Swap();
};

}  // namespace game
