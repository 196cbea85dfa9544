#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/DebugLine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class CapsuleCollider;

// A small mass-spring sheet: a grid of particles in the object's local XZ plane whose first
// row is held by the object. Stepped every frame; enough to make a canopy billow and drape,
// not a general cloth solver. The renderer reads Particles() as a width x height grid.
class Cloth final : public Component {
 public:
  Cloth();

  // Grid of `width` x `height` particles spanning `size` (local X by local Z); rebuilt at once.
  void SetGrid(int width, int height, const Vector2& size);
  int GridWidth() const { return width_; }
  int GridHeight() const { return height_; }
  const std::vector<Vector3>& Particles() const { return position_; }  // world space
  // The whole world moved by offset (a floating origin's shift), the cloth's object with it:
  // the sheet moves along, and the jump is not taken for motion that drags it.
  void ShiftParticles(const Vector3& offset) {
    for (Vector3& p : position_) p += offset;
    for (Vector3& p : previous_) p += offset;
    lastPose_[3] += Vector4(offset, 0.0f);
  }

  // Tethers keep each particle within `tetherDistance` of where the object holds it.
  bool useTethers = true;
  float tetherDistance = 1.0f;
  bool useGravity = true;
  float stretchingStiffness = 1.0f;  // 0..1
  float bendingStiffness = 1.0f;     // 0..1
  float friction = 0.5f;             // 0..1, against the capsules
  float damping = 0.0f;              // 0..1, share of velocity lost per second
  float clothSolverFrequency = 120.0f;  // substeps per second
  Vector3 externalAcceleration{0.0f};
  Vector3 randomAcceleration{0.0f};  // each axis drawn from -value..value per substep
  float worldVelocityScale = 0.5f;   // how much the object's motion drags the sheet
  float worldAccelerationScale = 1.0f;  // stored; the sheet only follows velocity

  void SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules);
  std::size_t CapsuleCount() const { return capsules_.size(); }

  void OnActivate() override;
  void OnFrame() override;
  void DrawDebug(std::vector<DebugLine>& out) const;

 private:
  struct Spring {
    std::uint32_t a;
    std::uint32_t b;
    float rest;
    bool bending;
  };
  Vector3 RestWorld(std::size_t i) const;
  void Place();
  void Substep(float h);
  void Collide(std::size_t i);

  int width_ = 11;
  int height_ = 11;
  Vector2 size_{2.0f, 2.0f};
  std::vector<Vector3> local_;     // rest positions in the object's space
  std::vector<Vector3> position_;  // world
  std::vector<Vector3> previous_;
  std::vector<Spring> springs_;
  std::vector<Handle<CapsuleCollider>> capsules_;
  Matrix4 lastPose_{1.0f};
  bool placed_ = false;
  std::mt19937 random_{12345u};
};

}  // namespace engine
