#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "game/loadout/LoadoutData.h"

namespace tarsk::kestrel {

// Where the loadout data is kept between runs. This base keeps nothing: saving succeeds
// without writing and loading finds nothing.
class LoadoutDataManager : public engine::Component {
 public:
  /// True when the data is stored; false when it could not be (the old copy is then intact).
  virtual bool SaveData(const LoadoutData& /*data*/) { return true; }
  /// The stored data, or none when nothing usable is stored.
  virtual std::optional<LoadoutData> LoadData() { return std::nullopt; }
  virtual void DeleteSaveData() {}
};

}  // namespace tarsk::kestrel
