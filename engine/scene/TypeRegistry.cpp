#include "engine/scene/TypeRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

void TypeRegistry::Add(Component& c) {
  if (c.typeSlot_ >= 0) return;
  c.typeSlot_ = static_cast<std::int32_t>(items_.size());
  items_.push_back(&c);
}

void TypeRegistry::Remove(Component& c) {
  const std::int32_t index = c.typeSlot_;
  if (index < 0) return;
  items_[static_cast<std::size_t>(index)] = nullptr;
  c.typeSlot_ = -1;
  ++holes_;
  if (passDepth_ == 0) Compact();
}

void TypeRegistry::EndPass() {
  --passDepth_;
  if (passDepth_ == 0 && holes_ > 0) Compact();
}

void TypeRegistry::Compact() {
  std::size_t out = 0;
  for (Component* c : items_) {
    if (c == nullptr) continue;
    c->typeSlot_ = static_cast<std::int32_t>(out);
    items_[out++] = c;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
