/*
 * Runs an input component's frame and keeps its assets switched on and off with it.
 */
#include "game/vehicle_combat/input/GeneralInput.h"

#include "game/vehicle_combat/input/InputAssetInstance.h"

namespace tarsk::kestrel {

void GeneralInput::UseAsset(InputAssetInstance& asset) {
  assets_.push_back(&asset);
  // An active component is past its OnActivate(), so the asset is enabled here.
  if (IsActiveAndEnabled()) asset.Enable();
}

void GeneralInput::OnActivate() {
  for (InputAssetInstance* a : assets_) a->Enable();
}

void GeneralInput::OnDeactivate() {
  for (InputAssetInstance* a : assets_) a->Disable();
}

void GeneralInput::OnSceneStart() {
  if (activateInputAtStart) initialized = Initialize();
}

std::string GeneralInput::InputTypeName() const {
  std::string name = TypeName();
  std::size_t cut = name.rfind("::");
  // The 2 skips the "::" itself: "a::b::Foo" gives "Foo".
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

bool GeneralInput::CanAct() { return initialized && InputEnabled() && inputUpdateConditions.ConditionsMet(); }

void GeneralInput::OnFrame() {
  // Runs even when CanAct() is false, so action callbacks can still fire and must do their own
  // checks.
  for (InputAssetInstance* a : assets_) a->Update();
  if (CanAct()) {
    InputUpdate();
  } else {
    OnInputUpdateFailed();
  }
}

}  // namespace tarsk::kestrel
