/*
 * Holds the default assets, the user's overrides and weak references to the instances handed out,
 * and keeps them in step. The user's file is read when the catalogue is set, or on the first call
 * that needs the overrides. Changes to the overrides are followed by ApplyToLive(), so existing
 * instances pick them up without being made again.
 */
#include "kits/input_actions/InputBindingStore.h"

#include "engine/device/Device.h"
#include "engine/scene/Runtime.h"

namespace kits {

InputBindingStore& InputBindingStore::Current() {
  if (engine::Runtime::HasCurrent()) {
    engine::Services& services = engine::Runtime::Current().GetServices();
    if (InputBindingStore* s = services.Get<InputBindingStore>()) return *s;
    services.Set(std::make_shared<InputBindingStore>());
    return *services.Get<InputBindingStore>();
  }
  static InputBindingStore fallback;
  return fallback;
}

void InputBindingStore::SetCatalogue(std::vector<InputActionAsset> defaults) {
  // Pointers from Default() point into the old vector, so they must not be kept across this call.
  catalogue_ = std::move(defaults);
  ReloadUserFile();
}

const InputActionAsset* InputBindingStore::Default(std::string_view name) const {
  for (const InputActionAsset& a : catalogue_) {
    if (a.Name() == name) return &a;
  }
  return nullptr;
}

std::shared_ptr<InputActionAsset> InputBindingStore::Instantiate(std::string_view name) {
  EnsureLoaded();
  const InputActionAsset* source = Default(name);
  if (source == nullptr) return nullptr;
  // Overrides go into this copy; the catalogue's own bindings stay as they were, which Rebind()
  // relies on when it compares with the default path.
  auto instance = std::make_shared<InputActionAsset>(*source);
  overrides_.ApplyTo(*instance);
  // Dropping expired references at each new instance keeps the list from growing over the run.
  std::erase_if(live_, [](const std::weak_ptr<InputActionAsset>& w) { return w.expired(); });
  live_.push_back(instance);
  return instance;
}

bool InputBindingStore::Rebind(std::string_view asset, std::string_view map, std::string_view action, int binding,
                               std::string_view path, std::string* error) {
  // Loading has to come before the change: a later load would clear it, and saving without one
  // would overwrite the user's other rebindings.
  EnsureLoaded();
  const InputActionAsset* source = Default(asset);
  const InputAction* a = source == nullptr ? nullptr : source->FindAction(map, action);
  if (a == nullptr || binding < 0 || binding >= static_cast<int>(a->Bindings().size())) {
    if (error != nullptr) *error = "no such binding";
    return false;
  }
  // Rebinding to the asset's own control is the same as having no override.
  std::string_view own = a->Bindings()[binding].path;
  overrides_.Set(asset, map, action, binding, path == own ? std::string_view() : path);
  ApplyToLive();
  return Save(error);
}

bool InputBindingStore::ResetAll(std::string* error) {
  EnsureLoaded();
  overrides_.Clear();
  ApplyToLive();
  return Save(error);
}

void InputBindingStore::ReloadUserFile() {
  // Set whatever the outcome, so a missing or rejected file isn't read again by each
  // EnsureLoaded().
  loaded_ = true;
  overrides_.Clear();
  std::vector<const InputActionAsset*> known;
  for (const InputActionAsset& a : catalogue_) known.push_back(&a);
  if (std::optional<std::string> path = FilePath()) overrides_.Load(*path, known);
  ApplyToLive();
}

std::optional<std::string> InputBindingStore::FilePath() const {
  engine::Device* device = engine::Device::Find();
  if (device == nullptr) return std::nullopt;
  return device->DataFilePath(InputBindingOverrides::kFileName);
}

bool InputBindingStore::Save(std::string* error) const {
  engine::Device* device = engine::Device::Find();
  std::optional<std::string> path = FilePath();
  if (device == nullptr || !path) {
    if (error != nullptr) *error = "no data folder";
    return false;
  }
  return overrides_.Save(*device, *path, error);
}

void InputBindingStore::ApplyToLive() {
  for (const auto& weak : live_) {
    // The locked pointer keeps the instance alive while its bindings are written; an expired one
    // is passed over.
    if (auto instance = weak.lock()) overrides_.ApplyTo(*instance);
  }
}

void InputBindingStore::EnsureLoaded() {
  if (!loaded_) ReloadUserFile();
}

}  // namespace kits
