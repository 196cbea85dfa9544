#include "game/vehicle_combat/input/InputAssetInstance.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "game/vehicle_combat/input/ShippedInputActions.h"
#include "kits/input_actions/InputBindingStore.h"

namespace tarsk::kestrel {

void InputAssetInstance::EnsureCatalogue() {
  kits::InputBindingStore& store = kits::InputBindingStore::Current();
  if (store.HasCatalogue()) return;
  std::string error;
  std::vector<kits::InputActionAsset> assets = kits::InputActionAsset::ParseAll(ShippedInputActionsJson(), &error);
  if (assets.empty()) engine::Log::Error("The shipped input actions could not be read (" + error + ").");
  store.SetCatalogue(std::move(assets));
}

InputAssetInstance::InputAssetInstance(std::string_view assetName) {
  EnsureCatalogue();
  asset_ = kits::InputBindingStore::Current().Instantiate(assetName);
  // Keeps asset_ non-null, which the other methods rely on when they dereference it.
  if (!asset_) asset_ = std::make_shared<kits::InputActionAsset>(std::string(assetName));
}

InputAssetInstance::~InputAssetInstance() = default;

kits::InputAction* InputAssetInstance::Bind(std::string_view map, std::string_view action) {
  if (kits::InputAction* a = asset_->FindAction(map, action)) return a;
  engine::Log::Error("Input action " + std::string(map) + "/" + std::string(action) + " is missing from " +
                     asset_->Name() + ".");
  // Each placeholder has its own allocation, so pointers already handed out stay valid when the
  // vector grows. It is not added to the asset, so Update() does not drive it.
  placeholders_.push_back(std::make_unique<kits::InputAction>(std::string(action), kits::InputActionType::Button));
  return placeholders_.back().get();
}

void InputAssetInstance::Enable() {
  enabled_ = true;
  asset_->Enable();
}

void InputAssetInstance::Disable() {
  enabled_ = false;
  asset_->Disable();
}

void InputAssetInstance::Update() { asset_->Update(engine::InputState::Current()); }

}  // namespace tarsk::kestrel
