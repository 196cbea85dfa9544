#include "engine/scene/TypeRegistry.h"

namespace engine {

void TypeRegistry::Add(Component& c, std::int32_t& slot) {
  if (slot >= 0) return;
  slot = static_cast<std::int32_t>(items_.size());
  items_.push_back({&c, &slot});
}

void TypeRegistry::Remove(std::int32_t& slot) {
  const std::int32_t index = slot;
  if (index < 0) return;
  items_[static_cast<std::size_t>(index)] = {nullptr, nullptr};
  slot = -1;
  ++holes_;
  // Closing the holes costs the whole list: done once they are half of it, so switching many
  // off one by one (a scene unloading) stays linear.
  if (passDepth_ == 0 && holes_ * 2 > items_.size()) Compact();
}

void TypeRegistry::EndPass() {
  --passDepth_;
  if (passDepth_ == 0 && holes_ * 2 > items_.size()) Compact();
}

void TypeRegistry::Compact() {
  std::size_t out = 0;
  for (const Entry& e : items_) {
    if (e.component == nullptr) continue;
    *e.slot = static_cast<std::int32_t>(out);
    items_[out++] = e;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
