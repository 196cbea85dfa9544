/*
 * Simulates a sheet of particles joined by springs with Verlet integration: velocity is the
 * difference between position_ and previous_, so shifting one without the other changes a
 * particle's speed. SetGrid builds rest positions and springs, Place puts the sheet in the world
 * at rest, and OnFrame carries it along with part of the object's motion before splitting the
 * frame into substeps. A substep integrates, then alternates spring corrections with pinning,
 * tethers and capsule collisions.
 */
#include "engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// At 120 substeps per second this limit is reached by a frame of 1/6 s; longer frames get longer
// substeps.
constexpr int kMaxSubsteps = 20;
constexpr int kConstraintPasses = 2;
}  // namespace

Cloth::Cloth() { SetGrid(width_, height_, size_); }

void Cloth::SetGrid(int width, int height, const Vector2& size) {
  // Two particles per side is the least the divisions by width_ - 1 and height_ - 1 allow.
  width_ = std::max(width, 2);
  height_ = std::max(height, 2);
  size_ = size;
  local_.clear();
  springs_.clear();
  for (int z = 0; z < height_; ++z) {
    for (int x = 0; x < width_; ++x) {
      // Columns are centred on the object and rows run towards -Z from z = 0. Eleven columns over
      // a width of 2 lie 0.2 apart, from -1 to 1.
      local_.emplace_back((static_cast<float>(x) / static_cast<float>(width_ - 1) - 0.5f) * size_.x, 0.0f,
                          -static_cast<float>(z) / static_cast<float>(height_ - 1) * size_.y);
    }
  }
  auto index = [&](int x, int z) { return static_cast<std::uint32_t>(z * width_ + x); };
  auto link = [&](int x0, int z0, int x1, int z1, bool bending) {
    // Links only run forward, so no pair is added twice, and those that would leave the grid are
    // dropped.
    if (x1 >= width_ || z1 >= height_) return;
    const std::uint32_t a = index(x0, z0), b = index(x1, z1);
    springs_.push_back({a, b, glm::length(local_[a] - local_[b]), bending});
  };
  for (int z = 0; z < height_; ++z) {
    for (int x = 0; x < width_; ++x) {
      link(x, z, x + 1, z, false);
      link(x, z, x, z + 1, false);
      link(x, z, x + 1, z + 1, false);  // shear
      link(x, z, x + 2, z, true);
      link(x, z, x, z + 2, true);
    }
  }
  placed_ = false;
  if (IsActiveAndEnabled()) Place();
}

void Cloth::SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules) {
  capsules_.assign(capsules.begin(), capsules.end());
}

Vector3 Cloth::RestWorld(std::size_t i) const { return GetTransform().TransformPoint(local_[i]); }

void Cloth::Place() {
  position_.resize(local_.size());
  for (std::size_t i = 0; i < local_.size(); ++i) position_[i] = RestWorld(i);
  // Equal positions mean zero starting velocity.
  previous_ = position_;
  lastPose_ = GetTransform().LocalToWorld();
  placed_ = true;
}

void Cloth::OnActivate() { Place(); }

void Cloth::OnFrame() {
  const float dt = Time::DeltaTime();
  const Matrix4& pose = GetTransform().LocalToWorld();
  if (!placed_ || position_.size() != local_.size()) Place();
  // The part of the object's motion the sheet does not resist is carried along as is.
  const float carry = 1.0f - std::clamp(worldVelocityScale, 0.0f, 1.0f);
  if (carry > 0.0f && pose != lastPose_) {
    // Maps the old pose to the new one. Both arrays get the same shift, so the carried part adds
    // no velocity. With worldVelocityScale 0.5, an object moving by 1 carries the particles 0.5.
    const Matrix4 delta = pose * glm::inverse(lastPose_);
    for (std::size_t i = 0; i < position_.size(); ++i) {
      const Vector3 moved = Vector3(delta * Vector4(position_[i], 1.0f));
      const Vector3 shift = (moved - position_[i]) * carry;
      position_[i] += shift;
      previous_[i] += shift;
    }
  }
  lastPose_ = pose;
  if (dt <= 0.0f) return;
  const int steps = std::clamp(static_cast<int>(std::lround(clothSolverFrequency * dt)), 1, kMaxSubsteps);
  for (int s = 0; s < steps; ++s) Substep(dt / static_cast<float>(steps));
}

void Cloth::Substep(float h) {
  Vector3 gravity(0.0f);
  if (useGravity) {
    PhysicsWorld* world = PhysicsWorld::Find();
    gravity = world != nullptr ? world->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
  }
  // Scaled by the substep's length, so damping 0.5 halves the velocity over one second at any
  // substep rate.
  const float keep = std::pow(1.0f - std::clamp(damping, 0.0f, 0.999f), h);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (std::size_t i = 0; i < position_.size(); ++i) {
    const Vector3 jitter(randomAcceleration.x * unit(random_), randomAcceleration.y * unit(random_),
                         randomAcceleration.z * unit(random_));
    const Vector3 accel = gravity + externalAcceleration + jitter;
    const Vector3 velocity = (position_[i] - previous_[i]) * keep;
    // The old position must be saved before the next line overwrites it.
    previous_[i] = position_[i];
    position_[i] += velocity + accel * h * h;
  }
  for (int pass = 0; pass < kConstraintPasses; ++pass) {
    for (const Spring& sp : springs_) {
      const float stiffness = std::clamp(sp.bending ? bendingStiffness : stretchingStiffness, 0.0f, 1.0f);
      Vector3& a = position_[sp.a];
      Vector3& b = position_[sp.b];
      const Vector3 d = b - a;
      const float length = glm::length(d);
      if (length < 1e-6f) continue;
      // Each end takes half the correction: a spring with rest 0.2 stretched to 0.3 at full
      // stiffness moves both ends by 0.05.
      const Vector3 fix = d * ((length - sp.rest) / length * 0.5f * stiffness);
      a += fix;
      b -= fix;
    }
    for (std::size_t i = 0; i < position_.size(); ++i) {
      const Vector3 rest = RestWorld(i);
      if (i < static_cast<std::size_t>(width_)) {
        // Springs pull on this row too, so it is put back in each pass.
        position_[i] = rest;  // the held row
        continue;
      }
      if (useTethers) {
        const Vector3 away = position_[i] - rest;
        const float d = glm::length(away);
        if (d > tetherDistance && d > 0.0f) position_[i] = rest + away * (tetherDistance / d);
      }
      Collide(i);
    }
  }
}

void Cloth::Collide(std::size_t i) {
  for (const Handle<CapsuleCollider>& handle : capsules_) {
    const CapsuleCollider* c = handle.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    const Transform& t = c->GetTransform();
    const Vector3 scale = glm::abs(t.LossyScale());
    const int axis = c->Direction();
    float across = 0.0f;
    for (int k = 0; k < 3; ++k) {
      if (k != axis) across = std::max(across, scale[k]);
    }
    // These must match the dimensions CapsuleCollider gives its own shape.
    const float r = c->Radius() * across;
    const float half = std::max(c->Height() * scale[axis], 2.0f * r) * 0.5f - r;
    Vector3 dir(0.0f);
    dir[axis] = 1.0f;
    dir = t.Rotation() * dir;
    const Vector3 centre = t.Position() + t.Rotation() * (c->Center() * scale);
    const float along = std::clamp(glm::dot(position_[i] - centre, dir), -half, half);
    const Vector3 onAxis = centre + dir * along;
    const Vector3 away = position_[i] - onAxis;
    const float d = glm::length(away);
    // A particle on the axis has no direction to be pushed in, so it is left alone.
    if (d >= r || d < 1e-6f) continue;
    const Vector3 n = away / d;
    position_[i] = onAxis + n * r;
    // Friction: lose part of the sliding motion along the surface.
    Vector3 motion = position_[i] - previous_[i];
    const Vector3 tangential = motion - n * glm::dot(motion, n);
    // Moving previous_ closer, not the particle itself, slows the next step: friction 0.5 halves
    // the sliding part for each contact handled.
    previous_[i] += tangential * std::clamp(friction, 0.0f, 1.0f);
  }
}

void Cloth::DrawDebug(std::vector<DebugLine>& out) const {
  const Vector3 colour(0.9f, 0.4f, 0.1f);
  for (const Spring& sp : springs_) {
    // After SetGrid on an inactive sheet, the springs may refer to particles that are not placed
    // yet.
    if (!sp.bending && sp.a < position_.size() && sp.b < position_.size()) {
      out.push_back({position_[sp.a], position_[sp.b], colour});
    }
  }
}

}  // namespace engine
