#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

// On every actor the city spawns (traffic, pedestrians, dragons): removes the actor once it is
// far from the player and no camera sees its body. Its removal, however it comes (despawn,
// death, clean-up), takes it off the spawner's live count once. The session clears the city by
// destroying every object that has one.
class DestroySceneObject : public engine::Component {
 public:
  float clearDistance = 150.0f;
  engine::Handle<engine::SceneObject> myRoot;  ///< the object removed; none: this object
  engine::Handle<engine::Renderer> myBody;
  bool human = false;
  bool vehicle = false;
  bool dragon = false;

  // The object that goes when this actor is cleared.
  engine::SceneObject& Root() const;
  void OnFrame() override;
  void OnDestroyed() override;
};

}  // namespace game
