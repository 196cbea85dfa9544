#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kits/input_actions/InputActionAsset.h"

namespace tarsk::kestrel {

/// One input component's own instance of a shipped action asset, with the user's rebindings
/// (kept current by later rebindings). Starts switched off: the component enables it when it is
/// enabled and disables it when disabled, and calls Update() once per frame before reading.
/// The accessors of the derived classes are never null: an action missing from the asset
/// reads nothing. Main thread only.
class InputAssetInstance {
 public:
  explicit InputAssetInstance(std::string_view assetName);
  virtual ~InputAssetInstance();
  InputAssetInstance(const InputAssetInstance&) = delete;
  InputAssetInstance& operator=(const InputAssetInstance&) = delete;

  kits::InputActionAsset& Asset() { return *asset_; }
  const kits::InputActionAsset& Asset() const { return *asset_; }
  void Enable();
  void Disable();
  bool Enabled() const { return enabled_; }
  /// Reads this frame's input (engine::InputState::Current()) and raises the action callbacks.
  void Update();

  /// Loads the shipped assets into the runtime's binding store when it has none yet.
  static void EnsureCatalogue();

 protected:
  kits::InputAction* Bind(std::string_view map, std::string_view action);

 private:
  std::shared_ptr<kits::InputActionAsset> asset_;
  std::vector<std::unique_ptr<kits::InputAction>> placeholders_;
  bool enabled_ = false;
};

}  // namespace tarsk::kestrel
