#pragma once
#include <vector>

namespace engine {

class Transform;

// The watched transforms whose world pose or object layer changed since the last Take, each
// listed once, so a mirror of the scene (the physics world) hears of what moved instead of
// polling everything it mirrors every step. A transform is watched through Transform::Watch;
// a change of a parent lists the watched children too.
class TransformChanges {
 public:
  TransformChanges() = default;
  TransformChanges(const TransformChanges&) = delete;
  TransformChanges& operator=(const TransformChanges&) = delete;
  ~TransformChanges();

  // What changed since the last call, in the order the changes came; the list starts anew.
  std::vector<Transform*> Take();
  // The same into `out` (its old contents dropped); the two lists trade buffers, so a caller
  // that keeps `out` between steps takes the changes without allocating.
  void Take(std::vector<Transform*>& out);
  std::size_t Size() const { return listed_.size(); }

 private:
  friend class Transform;
  void Add(Transform& t);
  void Remove(Transform& t);

  std::vector<Transform*> listed_;
};

}  // namespace engine
