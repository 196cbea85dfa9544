#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/CutsceneTrack.h"

namespace engine {

class SceneObject;

// Moves one scene object (a camera or anything else) through world poses at given times,
// easing in and out of each key. Before the first key it holds the first pose, after the last
// the last one.
class TransformTrack : public CutsceneTrack {
 public:
  struct Key {
    double time = 0.0;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // A key whose rotation looks from `position` at `target`.
  static Key Looking(double time, const Vector3& position, const Vector3& target);

  explicit TransformTrack(Handle<SceneObject> target) : target_(target) {}
  // Keys must come in time order; one out of order is dropped.
  TransformTrack& Add(const Key& key);

  double Duration() const override { return keys_.empty() ? 0.0 : keys_.back().time; }
  void Evaluate(double time) override;
  void Finish() override;

  // The pose the track gives at `time` (the first key's pose when there are none).
  Key PoseAt(double time) const;

 private:
  Handle<SceneObject> target_;
  std::vector<Key> keys_;
};

}  // namespace engine
