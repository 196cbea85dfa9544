/*
 * Turns the simulated sheet into the canopy that is seen. Each late frame eases the arch towards
 * its target, rebuilds the mesh from the cloth's particles and then places the lines. Particles
 * lie row by row in world space, at index z * w + x. Rebuild and DrawLines lower a point by the
 * same formula, so a change to one must be made in the other or the lines come away from the
 * canopy.
 */
#include "game/activities/SkyDiveCanopy.h"

#include <algorithm>
#include <memory>

#include "engine/physics/Cloth.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/activities/ParachuteController.h"

namespace game {

void SkyDiveCanopy::OnCreate() {
  cloth_ = Owner().GetComponent<engine::Cloth>();
  renderer_ = Owner().GetComponent<engine::MeshRenderer>();
  chute_ = Owner().GetComponentInParent<ParachuteController>();
}

void SkyDiveCanopy::OnLateFrame() {
  const engine::Cloth* cloth = cloth_.Get();
  engine::MeshRenderer* renderer = renderer_.Get();
  if (cloth == nullptr || renderer == nullptr) return;
  // Rebuild indexes the particles by the grid's size, so the two must agree. When they don't, or
  // the canopy is hidden, DrawLines still runs so that it can switch the lines off.
  const bool drawn = renderer->IsEnabled() && cloth->Particles().size() ==
                                                  static_cast<std::size_t>(cloth->GridWidth() * cloth->GridHeight());
  const ParachuteController* chute = chute_.Get();
  const float wanted = chute != nullptr && chute->dropped ? 0.0f : arch;
  // A negative value means no arch has been set, and the first frame takes the target at once.
  // After that a 0.02 s frame closes 4% of the gap, from 1.6 to 1.536 on the way to flat; the cap
  // stops a long frame from overshooting.
  shownArch_ = shownArch_ < 0.0f ? wanted : shownArch_ + (wanted - shownArch_) * std::min(1.0f, engine::Time::DeltaTime() * 2.0f);
  if (drawn) Rebuild(*cloth, *renderer);
  DrawLines(*cloth, drawn && chute != nullptr && chute->opened && !chute->dropped);
}

void SkyDiveCanopy::Rebuild(const engine::Cloth& cloth, engine::MeshRenderer& renderer) {
  const int w = cloth.GridWidth(), h = cloth.GridHeight();
  const std::vector<engine::Vector3>& world = cloth.Particles();
  const engine::Matrix4 toLocal = GetTransform().WorldToLocal();
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "Canopy";
  const std::size_t n = world.size();
  // The second half repeats the first half's places, because the underside needs normals of its
  // own.
  mesh->positions.resize(n * 2);
  // The arch: the tips lower than the middle, as the canopy is seen hanging on its lines.
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(z * w + x);
      // Runs from -1 to 1 across the span. Five columns with an arch of 1.6 drop by 1.6, 0.4, 0,
      // 0.4 and 1.6. The grid must be at least two wide, or this divides by zero.
      const float across = static_cast<float>(x) / static_cast<float>(w - 1) * 2.0f - 1.0f;
      engine::Vector3 p = engine::Vector3(toLocal * engine::Vector4(world[i], 1.0f));
      p.y -= shownArch_ * across * across;
      mesh->positions[i] = p;
      mesh->positions[i + n] = p;
    }
  }
  // Normals from the grid's neighbours; the underside's face the other way.
  mesh->normals.resize(n * 2);
  // Clamping makes an edge point use itself in place of the neighbour it lacks.
  auto at = [&](int x, int z) { return mesh->positions[static_cast<std::size_t>(std::clamp(z, 0, h - 1) * w + std::clamp(x, 0, w - 1))]; };
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      const engine::Vector3 dx = at(x + 1, z) - at(x - 1, z);
      const engine::Vector3 dz = at(x, z + 1) - at(x, z - 1);
      engine::Vector3 normal = glm::cross(dz, dx);
      const float length = glm::length(normal);
      // Points that coincide give no direction, so straight up stands in and a division by nearly
      // zero is avoided.
      normal = length > 1e-6f ? normal / length : engine::Vector3(0.0f, 1.0f, 0.0f);
      if (normal.y < 0.0f) normal = -normal;
      const std::size_t i = static_cast<std::size_t>(z * w + x);
      mesh->normals[i] = normal;
      mesh->normals[i + n] = -normal;
    }
  }
  for (int z = 0; z + 1 < h; ++z) {
    for (int x = 0; x + 1 < w; ++x) {
      // The cell's corners: with w = 5, the cell at x = 1, z = 2 has a = 11, b = 12, c = 16 and d
      // = 17.
      const auto a = static_cast<std::uint32_t>(z * w + x), b = a + 1, c = a + static_cast<std::uint32_t>(w), d = c + 1;
      const auto off = static_cast<std::uint32_t>(n);
      // Top (seen from above), then the same quad wound the other way for the underside.
      for (std::uint32_t v : {a, b, c, b, d, c}) mesh->indices.push_back(v);
      for (std::uint32_t v : {a + off, c + off, b + off, b + off, c + off, d + off}) mesh->indices.push_back(v);
    }
  }
  // Which winding faces up depends on the grid's handedness: make the top's face up.
  {
    // The first cell decides for the whole mesh. Swapping two corners of each triangle turns both
    // faces over, so they stay opposite.
    const engine::Vector3 e1 = mesh->positions[1] - mesh->positions[0];
    const engine::Vector3 e2 = mesh->positions[static_cast<std::size_t>(w)] - mesh->positions[0];
    if (glm::cross(e1, e2).y < 0.0f) {
      for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    }
  }
  mesh->ComputeBounds();
  renderer.meshData = std::move(mesh);
}

void SkyDiveCanopy::DrawLines(const engine::Cloth& cloth, bool shown) {
  const int w = cloth.GridWidth(), h = cloth.GridHeight();
  for (const Line& l : lines) {
    engine::LineRenderer* line = l.line.Get();
    if (line == nullptr) continue;
    const engine::SceneObject* anchor = l.anchor.Get();
    const bool on = shown && anchor != nullptr && anchor->IsActiveInHierarchy();
    if (line->IsEnabled() != on) line->SetEnabled(on);
    if (!on) continue;
    // A column or row beyond the grid is sewn to the nearest edge: column 9 of 5 becomes 4.
    const int column = std::clamp(l.column, 0, w - 1), row = std::clamp(l.row, 0, h - 1);
    const std::size_t i = static_cast<std::size_t>(row * w + column);
    if (i >= cloth.Particles().size()) continue;
    // Sewn to the arched canopy as drawn, not the flat sheet the cloth steps.
    const float across = static_cast<float>(column) / static_cast<float>(w - 1) * 2.0f - 1.0f;
    // The arch is taken along the object's own y, so the point goes into local space and back; the
    // line's ends are given in world space.
    engine::Vector3 local = GetTransform().InverseTransformPoint(cloth.Particles()[i]);
    local.y -= shownArch_ * across * across;
    line->SetPositions({GetTransform().TransformPoint(local), anchor->GetTransform().Position()});
  }
}

}  // namespace game
