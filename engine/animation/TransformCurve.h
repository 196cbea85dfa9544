#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Key frames of one transform property of the animated object or of a child found by path
// ("" the object itself, "arm/hand" a descendant). Linear between keys, held past the ends.
struct TransformCurve {
  enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
  struct Key {
    float time;
    Vector3 value;
  };

  std::string path;
  Property property = Property::LocalPosition;
  std::vector<Key> keys;  // by rising time

  Vector3 Evaluate(float time) const;
};

}  // namespace engine
