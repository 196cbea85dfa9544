#include "engine/scene/CallbackList.h"

#include "engine/scene/Component.h"

namespace engine {

void CallbackList::Add(Component& c) {
  if (c.listSlot_[slot_] >= 0) return;
  c.listSlot_[slot_] = static_cast<std::int32_t>(items_.size());
  items_.push_back(&c);
}

void CallbackList::Remove(Component& c) {
  std::int32_t index = c.listSlot_[slot_];
  if (index < 0) return;
  items_[static_cast<std::size_t>(index)] = nullptr;
  c.listSlot_[slot_] = -1;
  ++holes_;
  // Closing the holes costs the whole list: done once they are half of it, so removing many
  // one by one (a scene unloading) stays linear. Passes skip the holes.
  if (passDepth_ == 0 && holes_ * 2 > items_.size()) Compact();
}

bool CallbackList::Contains(const Component& c) const { return c.listSlot_[slot_] >= 0; }

void CallbackList::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Component* c = items_[i];
    if (c == nullptr) continue;
    c->listSlot_[slot_] = static_cast<std::int32_t>(out);
    items_[out++] = c;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
