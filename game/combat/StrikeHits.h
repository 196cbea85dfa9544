#pragma once

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace game {

// The push the kung-fu strike volumes share.
class StrikeHits {
 public:
  // An "Enemy" object is sent "ApplyForce" along the fighter's normalised facing times
  // `enemy`; a "Vehicle" one has its damage receiver (on it or above it) pushed along the
  // volume's own normalised facing times `vehicle`. Anything else, or a car without a
  // receiver, is left alone.
  static void Push(engine::Component& volume, engine::Collider& other, float enemy, float vehicle);
};

}  // namespace game
