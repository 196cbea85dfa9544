/*
 * Keeps a renderer's material slots beside a flag per slot that tells whether the material is
 * already this renderer's own copy. Setting materials clears the flags, while asking for an
 * editable one copies it and sets the flag. Activation and deactivation add and remove the
 * renderer in the current render world, whose cameras decide visibility.
 */
#include "engine/render/Renderer.h"

#include "engine/core/CheckFailure.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  owned_.front() = false;
}

Material& Renderer::GetMaterial() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    // Freshly made and so already owned: the call below returns it without copying.
    owned_.push_back(true);
  }
  return GetMaterial(0);
}

Material& Renderer::GetMaterial(std::ptrdiff_t slot) {
  // The checked access must come first, since owned_ is then indexed unchecked; both vectors keep
  // the same length.
  std::shared_ptr<Material>& material = At(materials_, slot);
  auto index = static_cast<std::size_t>(slot);
  // Later calls return the same copy until the slot is set again; a null slot gets a default
  // material.
  if (!owned_[index]) {
    material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
    owned_[index] = true;
  }
  return *material;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

Vector4 Renderer::DrawColour() const {
  return !materials_.empty() && materials_.front() ? materials_.front()->Color() : Vector4(1.0f);
}

bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled() || !IsAlive()) return false;
  Bounds bounds = GetBounds();
  int layer = Owner().Layer();
  for (Camera* camera : RenderWorld::Current().cameras.Items()) {
    if (camera->IsAlive() && camera->SeesLayer(layer) && camera->CanSee(bounds)) return true;
  }
  return false;
}

void Renderer::OnActivate() { RenderWorld::Current().renderers.Add(*this); }

void Renderer::OnDeactivate() { RenderWorld::Current().renderers.Remove(*this); }

}  // namespace engine
