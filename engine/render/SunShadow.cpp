#include "engine/render/SunShadow.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFaces.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/StaticBatches.h"

namespace engine {
namespace {

constexpr float kSquare = SunShadow::kReach + SunShadow::kStep;  // half the square's side

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

// The sun's view of the square: a box of ground and air around its centre.
struct LightView {
  Matrix4 view, projection;
};

LightView Fit(const Vector3& centre, const Vector3& sun) {
  const Vector3 up = std::fabs(sun.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  LightView v;
  v.view = glm::lookAt(centre - sun * 300.0f, centre, up);
  Vector3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner = centre + Vector3((i & 1) ? kSquare : -kSquare, (i & 2) ? SunShadow::kHeight : -1.0f,
                                            (i & 4) ? kSquare : -kSquare);
    const Vector3 p(v.view * Vector4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Looking down -Z: near and far are distances in front, so the box's z range turned round;
  // casters between the sun and the box (tall ones outside it) are caught too.
  v.projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, std::max(-hi.z - 300.0f, 0.1f), -lo.z + 1.0f);
  return v;
}

Vector3 CentreOf(int x, int z) { return Vector3(static_cast<float>(x) * SunShadow::kStep, 0.0f,
                                                static_cast<float>(z) * SunShadow::kStep); }

}  // namespace

Matrix4 SunShadow::LightViewProjection(const Key& key) {
  const LightView v = Fit(CentreOf(key.x, key.z), key.sun);
  return v.projection * v.view;
}

void SunShadow::Update(RenderFrame& frame, const StaticBatches& batches, const Vector3& eye, const Vector3& forward) {
  if (frame.directionalLights.empty()) return;
  Key key;
  key.sun = frame.directionalLights.front().direction;
  Vector3 ahead(forward.x, 0.0f, forward.z);
  const float length = glm::length(ahead);
  ahead = length > 1e-4f ? ahead / length : Vector3(0.0f);
  const Vector3 focus = eye + ahead * (kReach * 0.5f);
  key.x = static_cast<int>(std::lround(focus.x / kStep));
  key.z = static_cast<int>(std::lround(focus.z / kStep));
  // The batches within the sun's view of the square.
  const Matrix4 light = LightViewProjection(key);
  for (const StaticBatches::Batch& batch : batches.Batches()) {
    if (batch.members.empty()) continue;
    const Vector3 c(light * Vector4(batch.bounds.center, 1.0f));
    const Vector3 e = glm::abs(Vector3(glm::abs(light[0]) * batch.bounds.extents.x +
                                       glm::abs(light[1]) * batch.bounds.extents.y +
                                       glm::abs(light[2]) * batch.bounds.extents.z));
    if (c.x + e.x < -1.0f || c.x - e.x > 1.0f || c.y + e.y < -1.0f || c.y - e.y > 1.0f) continue;
    key.batches.emplace_back(batch.id, batch.revision);
  }
  if (!casters_ || !(key == key_)) {
    casters_ = Build(key, batches);
    key_ = std::move(key);
  }
  frame.shadow = casters_;
}

std::shared_ptr<const RenderFrame::ShadowCasters> SunShadow::Build(const Key& key, const StaticBatches& batches) const {
  auto casters = std::make_shared<RenderFrame::ShadowCasters>();
  casters->serial = NextSerial();
  casters->viewProjection = LightViewProjection(key);
  // Shadows need no fine detail: the coarse meshes cast them.
  constexpr auto detail = static_cast<std::size_t>(ShapeMeshes::Detail::Coarse);
  std::size_t next = 0;
  for (const StaticBatches::Batch& batch : batches.Batches()) {
    if (next >= key.batches.size() || key.batches[next].first != batch.id) continue;
    ++next;
    const auto draw = casters->draws.size();
    casters->draws.push_back({batch.id, batch.revision, batch.geometry});
    const std::size_t before = casters->indices.size();
    for (const auto& object : batch.geometry->objects) {
      if (object.open) continue;  // the ground: it takes shadows, it casts none worth drawing
      const MeshFaces& faces = *object.faces[detail];
      // The sides turned from the sun, so the lit ones never shadow themselves.
      const Vector3 sun = glm::mat3(object.worldToLocal) * key.sun;
      const std::uint32_t base = object.base[detail];
      const std::size_t second = object.mirrored ? 2 : 1, third = object.mirrored ? 1 : 2;
      const std::uint32_t* tri = faces.indices.data();
      for (const Vector4& plane : faces.planes) {
        if (plane.x * sun.x + plane.y * sun.y + plane.z * sun.z > 0.0f) {
          casters->indices.insert(casters->indices.end(), {base + tri[0], base + tri[second], base + tri[third]});
        }
        tri += 3;
      }
    }
    if (casters->indices.size() > before) {
      casters->segments.push_back({draw, before, casters->indices.size() - before});
    }
  }
  return casters;
}

}  // namespace engine
