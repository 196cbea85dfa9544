/*
 * Stores each object's local pose and derives the world pose from it on demand. Setters write
 * local values and end in MarkDirty, which flags the whole subtree; the next world read goes
 * through LocalToWorld, which recomputes the cache from the nearest clean ancestor down. World
 * setters convert through the parent and then use the local setters. The same marking raises
 * change counts and lists watched transforms for their mirror. Reparenting also calls the owning
 * object, which settles roots, scene ownership and activation.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/CheckFailure.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformChanges.h"

namespace engine {
namespace {

// Maps an angle into 0 up to but not including 360: -30 gives 330 and 725 gives 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// The axis need not be unit length; one that is nearly zero yields no rotation instead of a
// division by zero.
Quaternion AxisAngle(const Vector3& axis, float degrees) {
  float len = glm::length(axis);
  if (len < 1e-6f) return IdentityRotation();
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
  // Applied Z first, then X, then Y: q = qy * qx * qz.
  Quaternion qx = glm::angleAxis(glm::radians(degrees.x), kRight);
  Quaternion qy = glm::angleAxis(glm::radians(degrees.y), kUp);
  Quaternion qz = glm::angleAxis(glm::radians(degrees.z), kForward);
  return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back out of it.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; element r12 (row 1, col 2) = -sin(x)
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The limit is reached at about 89.2 degrees of pitch. Beyond it y and z turn about nearly the
  // same axis and cannot be told apart.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Leave the list on destruction, or the next Take would hand out a dangling pointer.
Transform::~Transform() {
  if (listed_ && watchedBy_ != nullptr) watchedBy_->Remove(*this);
}

// Must not stop early at a transform that is already dirty: its change count still has to rise,
// and it may need listing again after a Take.
void Transform::MarkDirty() {
  // Every descendant's world pose moves too; each gets its change count raised.
  dirty_ = true;
  ++changes_;
  if (watchedBy_ != nullptr && !listed_) watchedBy_->Add(*this);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::Watch(TransformChanges& changes) {
  if (watchedBy_ != nullptr && watchedBy_ != &changes) Fail("a transform is watched by one list only");
  watchedBy_ = &changes;
  ++watchers_;
}

// Only the last of the counted watches drops the pending entry and the list; a surplus call does
// nothing.
void Transform::Unwatch() {
  if (watchers_ == 0 || --watchers_ > 0) return;
  if (listed_) watchedBy_->Remove(*this);
  watchedBy_ = nullptr;
}

// Leaves the change count alone, so code comparing ChangeCount does not see a layer change.
void Transform::ReportChange() {
  if (watchedBy_ != nullptr && !listed_) watchedBy_->Add(*this);
}

const Matrix4& Transform::LocalToWorld() const {
  if (dirty_) {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_ != nullptr) {
      world_ = parent_->LocalToWorld() * local;
      // The rotation is cached apart from the matrix, whose axes also carry scale. Normalizing
      // stops rounding errors from building up along deep chains.
      worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPose(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
Vector3 Transform::LocalEulerAngles() const { return QuaternionToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }
Quaternion Transform::Rotation() const {
  LocalToWorld();
  return worldRotation_;
}
// Multiplies the scales along the chain per axis, without regard to rotations between them, so it
// is only approximate when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p != nullptr; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(Vector3(parent_->WorldToLocal() * Vector4(p, 1.0f)));
  }
}
void Transform::SetRotation(const Quaternion& q) {
  if (parent_ == nullptr) {
    SetLocalRotation(q);
  } else {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation.
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
  }
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}
Vector3 Transform::EulerAngles() const { return QuaternionToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

Vector3 Transform::Forward() const { return Rotation() * kForward; }
Vector3 Transform::Right() const { return Rotation() * kRight; }
Vector3 Transform::Up() const { return Rotation() * kUp; }

void Transform::Translate(const Vector3& delta, Space space) {
  // A Self delta is rotated but not scaled, so its length stays in world units.
  Vector3 d = space == Space::Self ? TransformDirection(delta) : delta;
  SetPosition(Position() + d);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion r = EulerToQuaternion(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * AxisAngle(axis, degrees));
  } else {
    SetRotation(AxisAngle(axis, degrees) * Rotation());
  }
}

// Swings the position around the point and turns the object by the same angle. With point (1,0,0),
// axis (0,1,0) and 90 degrees, position (3,0,0) has offset (2,0,0), which becomes (0,0,-2), so the
// result is (1,0,-2).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion r = AxisAngle(axis, degrees);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - Position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // A zero up vector means "any": fall back to the world's.
  Vector3 up = glm::length(worldUp) < 1e-6f ? kUp : worldUp;
  // An up vector nearly parallel to the view direction would make the cross product vanish.
  // Looking straight up with kUp therefore switches to kForward.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = std::abs(dir.y) < 0.9f ? kUp : kForward;
  // Build the basis right = up x forward, so that +Z looks at the target and +X stays right.
  Vector3 right = glm::normalize(glm::cross(up, dir));
  Vector3 trueUp = glm::cross(dir, right);
  glm::mat3 basis(right, trueUp, dir);
  SetRotation(glm::quat_cast(basis));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocal() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
// With w = 0 the translation drops out but scale still applies, unlike TransformDirection, which
// only rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(LocalToWorld() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(WorldToLocal() * Vector4(v, 0.0f));
}

// Only unlinks; marking the pose dirty and telling the owner are left to the caller.
void Transform::Detach() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the walks up and down the hierarchy endless.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    Fail("cannot parent an object under itself or its own child");
  }
  // Read the world pose while the old parent is still linked; afterwards it could not be
  // recovered.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = owner_.IsActiveInHierarchy();
  Detach();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  owner_.OnParentChanged();
  // The cached world pose belongs to the old parent, so this is needed even when the local values
  // are kept.
  MarkDirty();
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ != nullptr ? parent_->LossyScale() : Vector3(1.0f);
    // World scale 2 under a parent scale of 4 gives local 0.5. An axis where the parent's scale is
    // 0 takes the world value instead of dividing by zero.
    SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  // Comes last, so activation callbacks see the final parent and pose.
  owner_.RefreshActivation(wasActive);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(std::ptrdiff_t index) const { return *At(children_, index); }

// Descends one name per round, taking the first match in sibling order: "mesh/mesh_Stage1" finds
// "mesh", then looks for "mesh_Stage1" among its children. An empty path returns this transform,
// and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->owner_.Name() == part) {
        next = c;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

std::size_t Transform::SiblingIndex() const {
  if (parent_ == nullptr) return owner_.RootSiblingIndex();
  auto& s = parent_->children_;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) {
    owner_.SetRootSiblingIndex(index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index applies after removal: moving A to 2 in A B C D gives B C A D.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// The cast yields the largest index, which is clamped to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
