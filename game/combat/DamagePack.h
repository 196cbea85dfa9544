#pragma once
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// One hit handed to a damage receiver by a shot, an explosion or an attack.
struct DamagePack {
  int Damage = 0;
  engine::Handle<engine::SceneObject> Owner;  ///< what caused it; empty when nothing did
};

}  // namespace game
