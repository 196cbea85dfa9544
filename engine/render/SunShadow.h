#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class StaticBatches;

// The sun's shadow over a square of ground around where the eye looks. The square moves in
// steps (and reaches a step beyond what is needed), so the still world's casters, and the GPU's
// drawing of them, stay the same while the eye moves within a step; a turned sun or a rebuilt
// batch in reach makes them anew. Moving objects cast theirs every frame on top.
class SunShadow {
 public:
  static constexpr float kReach = 45.0f;   ///< metres of ground shadowed ahead and around the eye
  static constexpr float kStep = 10.0f;    ///< the square moves on in steps this long
  static constexpr float kHeight = 120.0f; ///< casters up to this high are caught

  // Sets the frame's shadow from its first directional light; none without one.
  void Update(RenderFrame& frame, const StaticBatches& batches, const Vector3& eye, const Vector3& forward);

 private:
  struct Key {
    int x = 0, z = 0;
    Vector3 sun{0.0f};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> batches;  // id and revision in reach
    bool operator==(const Key&) const = default;
  };
  std::shared_ptr<const RenderFrame::ShadowCasters> Build(const Key& key, const StaticBatches& batches) const;
  static Matrix4 LightViewProjection(const Key& key);

  Key key_;
  std::shared_ptr<const RenderFrame::ShadowCasters> casters_;
};

}  // namespace engine
