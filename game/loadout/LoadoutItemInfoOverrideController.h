#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

class LoadoutItemInfoController;
class LoadoutItems;

// A catalogue item as an information panel is asked to show it.
struct LoadoutItemRef {
  LoadoutItems* items = nullptr;
  bool isModule = false;
  std::int32_t index = -1;
};

// Fills an information panel its own way for the items it knows (a weapon's statistics); the
// panel offers each item to its overrides in turn and falls back to label and description.
class LoadoutItemInfoOverrideController : public engine::Component {
 public:
  engine::Handle<LoadoutItemInfoController> itemInfoController;  ///< set by the owning panel

  LoadoutItemInfoController* ItemInfoController() const { return itemInfoController.Get(); }
  /// True when it has filled the panel for this item.
  virtual bool ShowInfo(const LoadoutItemRef& /*item*/) { return false; }
};

}  // namespace tarsk::kestrel
