#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatches.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
  // The world box of a rotated local box: each world axis takes the absolute projections.
  const Matrix4& m = GetTransform().LocalToWorld();
  Vector3 half = PrimitiveHalfExtents(mesh), centre(0.0f);
  if (meshData) {
    half = (meshData->hi - meshData->lo) * 0.5f;
    centre = (meshData->hi + meshData->lo) * 0.5f;
  }
  Vector3 extents(0.0f);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vector3(m[axis]) * half[axis]);
  return Bounds{Vector3(m * Vector4(centre, 1.0f)), extents};
}

float MeshRenderer::Emission() const {
  const std::shared_ptr<Material> material = SharedMaterial();
  if (!material) return 0.0f;
  // An emission colour (models' lights, glTF files) glows as strongly as its brightest channel.
  const Vector4 colour = material->GetColor("_EmissionColor");
  return std::max({material->GetFloat("_Emission"), colour.r, colour.g, colour.b});
}

SurfacePattern MeshRenderer::Pattern() const {
  const std::shared_ptr<Material> material = SharedMaterial();
  const float code = material ? material->GetFloat("_Pattern") : 0.0f;
  // 0 (unset) and anything unknown are plain; a glow comes from the emission.
  if (code < 1.0f || code > static_cast<float>(SurfacePattern::Water)) return SurfacePattern::Plain;
  return static_cast<SurfacePattern>(static_cast<int>(code));
}

float MeshRenderer::Roughness() const {
  const std::shared_ptr<Material> material = SharedMaterial();
  if (!material || !material->HasProperty("_Roughness")) return SurfaceCode::kDefaultRoughness;
  return std::clamp(material->GetFloat("_Roughness"), 0.0f, 1.0f);
}

float MeshRenderer::SurfaceAlpha() const {
  const SurfacePattern pattern = Pattern();
  if (pattern == SurfacePattern::Road) {  // a road's parameter is how fresh its paint is ("_Paint", full when unset)
    const std::shared_ptr<Material> material = SharedMaterial();
    const float paint = material && material->HasProperty("_Paint") ? material->GetFloat("_Paint") : 1.0f;
    return SurfaceCode::For(pattern, paint, Emission());
  }
  return SurfaceCode::For(pattern, Roughness(), Emission());
}

void MeshRenderer::OnDeactivate() {
  Renderer::OnDeactivate();
  RenderWorld::Current().staticBatches.Forget(*this);
}

}  // namespace engine
