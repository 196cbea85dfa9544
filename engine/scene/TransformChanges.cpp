#include "engine/scene/TransformChanges.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

TransformChanges::~TransformChanges() {
  // Watchers let go before this goes; whatever still points here must not write to it.
  for (Transform* t : listed_) t->listed_ = false;
}

std::vector<Transform*> TransformChanges::Take() {
  std::vector<Transform*> taken;
  Take(taken);
  return taken;
}

void TransformChanges::Take(std::vector<Transform*>& out) {
  out.clear();
  out.swap(listed_);
  for (Transform* t : out) t->listed_ = false;
}

void TransformChanges::Add(Transform& t) {
  t.listed_ = true;
  listed_.push_back(&t);
}

void TransformChanges::Remove(Transform& t) {
  if (!t.listed_) return;
  t.listed_ = false;
  listed_.erase(std::find(listed_.begin(), listed_.end(), &t));
}

}  // namespace engine
