#pragma once
#include <optional>
#include <string>

#include "game/loadout/LoadoutDataManager.h"

namespace tarsk::kestrel {

// Keeps the loadout in a small JSON file in the data folder (SavedLoadout.json by default).
// A save replaces the file in one step, so a crash leaves the old or the new file whole. A
// file that is missing, unreadable or not a loadout loads as nothing (the menu then starts
// from the default loadout); a bad file is named in one log line and left in place.
class LoadoutDataManagerJSON : public LoadoutDataManager {
 public:
  std::string fileName = "SavedLoadout";  ///< a plain name; ".json" is added
  bool debug = false;

  /// The file's path, or none when fileName is not a plain name or no device is registered.
  virtual std::optional<std::string> GetFilePath() const;

  bool SaveData(const LoadoutData& data) override;
  std::optional<LoadoutData> LoadData() override;
  void DeleteSaveData() override;

  /// Reads at most limit + 1 bytes of a regular file (without blocking on anything else).
  /// No value when there is nothing to read; `error` then says why, empty when no file exists.
  static std::optional<std::string> ReadBounded(const std::string& path, std::size_t limit, std::string& error);

 private:
  static void RemoveUnfinishedSaves(const std::string& path);
};

}  // namespace tarsk::kestrel
