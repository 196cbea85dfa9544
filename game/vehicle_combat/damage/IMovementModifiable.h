#pragma once

namespace tarsk::kestrel {

// A mover whose speed can be scaled, such as a mech's character controller: the mech slows
// as its legs are destroyed.
class IMovementModifiable {
 public:
  virtual ~IMovementModifiable() = default;
  virtual void SetMovementModifier(float modifier) = 0;
};

}  // namespace tarsk::kestrel
