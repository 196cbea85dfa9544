#pragma once
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionObject;

namespace engine {

class Collider;

// A simulated body. Its shape is made of the solid colliders on its object and below it
// (down to the next body). Each physics step it picks up where game code put its transform
// (a teleport for a dynamic body, the next pose for a kinematic one), steps, and writes the
// simulated pose back. Velocities and forces act only while the body is active.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // A kinematic body goes only where code puts it and pushes dynamic bodies aside. Switching
  // to kinematic holds the body still (velocities zero until it is moved); switching back
  // keeps the velocity of its last move, so move it in physics steps for a smooth hand-over.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  RigidbodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);  // replaces the velocity
  Vector3 AngularVelocity() const;            // radians per second, world axes
  void SetAngularVelocity(const Vector3& velocity);
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: velocity shrinks by 1 / (1 + drag * step) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Bodies at rest fall asleep unless told not to: slower than kSleepSpeed and
  // kSleepAngularSpeed for two seconds, with everything they touch at rest too. A sleeping
  // body costs nothing per step and wakes when touched by a moving body, pushed, given a
  // velocity, moved by code, or when a collider it rests on moves, changes or goes.
  static constexpr float kSleepSpeed = 0.2f;          // metres per second
  static constexpr float kSleepAngularSpeed = 0.25f;  // radians per second
  bool CanSleep() const { return canSleep_; }
  void SetCanSleep(bool canSleep);
  bool IsSleeping() const;
  void WakeUp();

  // Pose of the body (the object's world pose); setting it teleports the body.
  Vector3 Position() const;
  Quaternion Rotation() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // local axes
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Colliders making up the body's shape, in shape order.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  bool IsRegistered() const { return body_ != nullptr; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  void ApplyMassAndInertia();
  void ApplyDamping();
  void ApplyFactors();
  void ApplyGravitySetting();
  void ApplyActivation();
  // Torque that gives angular acceleration `alpha` (mass-independent torque modes).
  Vector3 TorqueForAcceleration(const Vector3& alpha) const;

  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool canSleep_ = true;
  Vector3 velocity_{0.0f};         // kept while not registered
  Vector3 angularVelocity_{0.0f};

  // World-side state, owned by PhysicsWorld.
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> colliders_;
  Collider* soleCollider_ = nullptr;  // colliders_[0] when it is the only one (read every step)
  std::vector<Collider*> followers_;  // triggers, wheels and movers riding on this body
  bool shapeDirty_ = false;
  bool inWorld_ = false;
  std::size_t slot_ = static_cast<std::size_t>(-1);
  std::uint32_t seenChange_ = 0;  // the transform's change count when last mirrored
  Vector3 seenPosition_{0.0f};
  Quaternion seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 preStepVelocity_{0.0f};  // contacts report the speed of the impact, not after it
  int group_ = 0;
};

}  // namespace engine
