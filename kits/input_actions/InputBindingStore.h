#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/input_actions/InputActionAsset.h"
#include "kits/input_actions/InputBindingOverrides.h"

namespace kits {

/// The game's action assets and the user's rebindings of them, for one run. Input components
/// take their own instance of an asset from here; a rebinding reaches every live instance at
/// once and is saved to the data folder of the registered device (engine::Device), so it is
/// there on the next start. Main thread only.
class InputBindingStore {
 public:
  /// The current runtime's store (a service made on first use), or a process-wide one.
  static InputBindingStore& Current();

  /// The assets the game ships. A user file may only name their actions. Re-reads the file.
  void SetCatalogue(std::vector<InputActionAsset> defaults);
  bool HasCatalogue() const { return !catalogue_.empty(); }
  const std::vector<InputActionAsset>& Catalogue() const { return catalogue_; }
  const InputActionAsset* Default(std::string_view name) const;

  /// A fresh, switched-off instance of a catalogue asset with the user's rebindings, kept up
  /// to date by later rebindings while it lives; null for an unknown name.
  std::shared_ptr<InputActionAsset> Instantiate(std::string_view name);

  /// Rebinds one binding (an empty path goes back to the asset's own), updates every live
  /// instance and saves. False, with `error`, when the binding does not exist or the save
  /// failed (the rebinding then lasts for this run only).
  bool Rebind(std::string_view asset, std::string_view map, std::string_view action, int binding,
              std::string_view path, std::string* error = nullptr);
  /// Back to the defaults, saved.
  bool ResetAll(std::string* error = nullptr);
  const InputBindingOverrides& Overrides() const { return overrides_; }

  /// Reads the user's file again (a rejected file leaves the defaults, see InputBindingOverrides).
  void ReloadUserFile();

 private:
  std::optional<std::string> FilePath() const;
  bool Save(std::string* error) const;
  void ApplyToLive();
  void EnsureLoaded();

  std::vector<InputActionAsset> catalogue_;
  InputBindingOverrides overrides_;
  std::vector<std::weak_ptr<InputActionAsset>> live_;
  bool loaded_ = false;
};

}  // namespace kits
