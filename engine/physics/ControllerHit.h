#pragma once
#include "engine/core/Math.h"

namespace engine {

class CharacterMover;
class Collider;
class Rigidbody;

// What a character mover ran into during Move(); valid for the duration of the callback.
struct ControllerHit {
  CharacterMover* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  Vector3 moveDirection{0.0f};  // unit direction of the move that hit
  float moveLength = 0.0f;      // distance the mover was trying to go
};

}  // namespace engine
