#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class TransformChanges;

enum class Space { Self, World };

// Pose and place in the hierarchy of one scene object. Children keep a stable sibling order;
// world values are cached and recomputed when this or an ancestor moves.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  SceneObject& Owner() const { return owner_; }

  // Local pose (relative to the parent).
  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalPose(const Vector3& p, const Quaternion& q);
  Vector3 LocalEulerAngles() const;  // degrees, each 0..360
  void SetLocalEulerAngles(const Vector3& degrees);

  // World pose.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 EulerAngles() const;  // degrees, each 0..360
  void SetEulerAngles(const Vector3& degrees);
  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = kUp);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // keepWorldPose true keeps where the object is; false keeps its local values under the new parent.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  Transform& Root();
  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::ptrdiff_t index) const;  // checked
  Transform* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  const std::vector<Transform*>& Children() const { return children_; }
  // Child by name, or a path of names separated by '/' ("mesh/mesh_Stage1"); nullptr if absent.
  Transform* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;

  // Rises whenever the world pose may have changed (this or an ancestor moved, or the parent
  // changed), so mirrors such as physics bodies can skip objects nobody touched.
  std::uint32_t ChangeCount() const { return changes_; }

  // A mirror of this object (the physics world) hears of its changes through `changes`: each
  // change of the world pose or of the object's layer lists this transform there once until
  // the mirror takes the list. Counted, so several mirrored parts of one object can watch; all
  // watches must go to the same list.
  void Watch(TransformChanges& changes);
  void Unwatch();
  // Lists this transform with its watcher without moving it (the object's layer changed).
  void ReportChange();

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class TransformChanges;
  void MarkDirty();
  void Detach();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable Matrix4 world_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
  std::uint32_t changes_ = 0;
  TransformChanges* watchedBy_ = nullptr;
  std::uint32_t watchers_ = 0;
  bool listed_ = false;  // on watchedBy_'s list
};

// Euler conventions: degrees, applied about Z, then X, then Y.
Quaternion EulerToQuaternion(const Vector3& degrees);
Vector3 QuaternionToEuler(const Quaternion& q);  // each component in 0..360

}  // namespace engine
