#pragma once
#include <tuple>
#include <vector>

#include "engine/physics/CollisionFlags.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule moved by code, not by forces: Move() sweeps it through the world, slides along
// walls, climbs steps up to `stepOffset` and stays on slopes up to `slopeLimit`. Dynamic
// bodies bump into it; triggers see it enter and leave. Each thing it runs into is reported
// to the components of its object through OnControllerHit, during Move().
class CharacterMover final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }  // full height, end caps included
  void SetHeight(float height);
  float SlopeLimit() const { return slopeLimit_; }  // degrees
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float height) { stepOffset_ = height < 0.0f ? 0.0f : height; }
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width < 0.0f ? 0.0f : width; }
  float MinMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

  // Moves by `displacement` (world units, this frame's worth) and says what it touched.
  CollisionFlags Move(const Vector3& displacement);
  // Moves at `speed` units per second along the ground plane, with gravity; true when grounded.
  bool SimpleMove(const Vector3& speed);

  bool IsGrounded() const { return grounded_; }
  CollisionFlags Flags() const { return flags_; }
  Vector3 Velocity() const { return velocity_; }  // of the last move

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;
  bool JoinsBody() const override { return false; }
  bool ReportsCollisions() const override { return false; }
  bool MovesByItself() const override { return true; }

 private:
  struct Sweep {
    bool hit = false;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Collider* collider = nullptr;
  };
  // One try at a move; hits are reported only for the try that is kept.
  struct Attempt {
    Vector3 position{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool steppedOntoSteep = false;
    std::vector<std::tuple<Sweep, Vector3, float>> hits;  // hit, move direction, move length
  };
  Attempt TryMove(const Vector3& from, const Vector3& displacement, float step) const;
  // Sweeps the capsule from `from` by `delta`; fills `hit` and returns the part travelled
  // (0..1) before touching, keeping a thin gap.
  float Cast(const Vector3& from, const Vector3& delta, Sweep& hit) const;
  void ReportHit(const Sweep& hit, const Vector3& direction, float length);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;  // SimpleMove's gravity
};

}  // namespace engine
