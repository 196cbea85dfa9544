#include "engine/render/RenderFrameBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/norm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct View {
  Matrix4 view, projection, viewProjection;
  Vector3 position, right, up;
  float pixelsPerUnitAtOne = 1.0f;  // screen pixels a unit spans one unit in front of the eye
};

// Objects smaller than this on screen (in pixels across) are drawn with the coarse meshes.
constexpr float kCoarseBelowPixels = 40.0f;

View MakeView(const Camera* camera, int width, int height) {
  View v;
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 16.0f / 9.0f;
  if (camera != nullptr) {
    const Transform& t = camera->GetTransform();
    v.view = camera->ViewMatrix();
    const float vertical = camera->VerticalFieldOfView(aspect);
    v.projection = glm::perspective(glm::radians(vertical), aspect, camera->nearClipPlane, camera->farClipPlane);
    v.position = t.Position();
    v.pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(vertical) * 0.5f);
  } else {
    v.position = Vector3(0.0f, 6.0f, -14.0f);
    v.view = glm::lookAt(v.position, Vector3(0.0f), kUp);
    // lookAt is right-handed; mirror X so +X stays on the right in our +Z-forward world.
    v.view = glm::scale(Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)) * v.view;
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    v.pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(30.0f));
  }
  v.viewProjection = v.projection * v.view;
  Matrix4 inverse = glm::inverse(v.view);
  v.right = glm::normalize(Vector3(inverse[0]));
  v.up = glm::normalize(Vector3(inverse[1]));
  return v;
}

// A strip of quads along the points, each side pushed out sideways to face the camera.
void AddRibbon(std::vector<RenderFrame::Vertex>& out, const std::vector<Vector3>& points, const View& view,
               float startWidth, float endWidth, const Vector4& startColour, const Vector4& endColour) {
  if (points.size() < 2) return;
  std::size_t n = points.size();
  std::vector<Vector3> left(n), right(n);
  std::vector<Vector4> colour(n);
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 toEye = view.position - points[i];
    Vector3 side = glm::cross(along, toEye);
    float length = glm::length(side);
    side = length > 1e-6f ? side / length : view.right;
    float half = 0.5f * glm::mix(startWidth, endWidth, t);
    left[i] = points[i] - side * half;
    right[i] = points[i] + side * half;
    colour[i] = glm::mix(startColour, endColour, t);
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    out.insert(out.end(), {{left[i], colour[i]},
                           {right[i], colour[i]},
                           {right[i + 1], colour[i + 1]},
                           {left[i], colour[i]},
                           {right[i + 1], colour[i + 1]},
                           {left[i + 1], colour[i + 1]}});
  }
}

void AddParticles(std::vector<RenderFrame::Vertex>& out, const ParticleSystem& system, const View& view) {
  for (const Particle& p : system.Particles()) {
    Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
    Vector3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
    out.insert(out.end(), {{a, p.colour}, {b, p.colour}, {c, p.colour}, {a, p.colour}, {c, p.colour}, {d, p.colour}});
  }
}

// The batches in view, and what they draw: the closed shapes in view object by object, nearest
// first and at the detail they would have on their own, only their triangles facing the eye
// (the software rasteriser pays for every triangle it is given, culled or not); then the
// planes, usually the ground behind everything.
// Each shape's triangles as planes in its own space (unit normal, offset along it).
struct LocalPlanes {
  std::vector<Vector4> planes;
  const std::uint16_t* indices = nullptr;

  static const LocalPlanes& Of(PrimitiveMesh mesh, int detail) {
    static const auto all = [] {
      std::array<LocalPlanes, kPrimitiveMeshCount * PrimitiveGeometry::kDetailCount> out;
      for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
        for (std::size_t d = 0; d < PrimitiveGeometry::kDetailCount; ++d) {
          const auto& m = PrimitiveGeometry::Shared(static_cast<PrimitiveMesh>(kind),
                                                    d == 0 ? PrimitiveGeometry::Detail::Full
                                                           : PrimitiveGeometry::Detail::Coarse);
          LocalPlanes& p = out[kind * PrimitiveGeometry::kDetailCount + d];
          p.indices = m.indices.data();
          for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector3& a = m.positions[m.indices[i]];
            Vector3 n = glm::cross(m.positions[m.indices[i + 1]] - a, m.positions[m.indices[i + 2]] - a);
            const float length = glm::length(n);
            n = length > 0.0f ? n / length : Vector3(0.0f);
            p.planes.emplace_back(n, glm::dot(n, a));
          }
        }
      }
      return out;
    }();
    return all[static_cast<std::size_t>(mesh) * PrimitiveGeometry::kDetailCount + static_cast<std::size_t>(detail)];
  }
};

// The view's six clip planes as (normal, offset) with the inside positive, for quick box tests
// of many objects (the same test as Camera::BoxInView: out only when wholly beyond one plane).
std::array<Vector4, 6> ClipPlanes(const Matrix4& viewProjection) {
  const Matrix4 m = glm::transpose(viewProjection);
  return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool BoxInside(const std::array<Vector4, 6>& planes, const Vector3& lo, const Vector3& hi) {
  const Vector3 centre = (lo + hi) * 0.5f, extents = (hi - lo) * 0.5f;
  for (const Vector4& p : planes) {
    const Vector3 n(p);
    if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extents) < 0.0f) return false;
  }
  return true;
}

void AddStaticBatches(RenderFrame& frame, StaticBatches& batches, const Camera* camera, const View& view) {
  batches.Rebuild();
  const std::array<Vector4, 6> planes = ClipPlanes(view.viewProjection);
  struct Seen {
    float distance;
    std::size_t draw, object;
    int detail;
  };
  std::vector<Seen> seen;
  seen.reserve(batches.BatchedCount());
  for (const StaticBatches::Batch& batch : batches.Batches()) {
    if (batch.members.empty()) continue;
    frame.liveStaticBatches.push_back(batch.id);
    if (camera != nullptr && !camera->SeesLayer(batch.layer)) continue;
    if (!Camera::BoxInView(view.viewProjection, batch.bounds)) continue;
    const std::size_t draw = frame.staticDraws.size();
    frame.staticDraws.push_back({batch.id, batch.revision, batch.geometry});
    const auto& objects = batch.geometry->objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (!BoxInside(planes, objects[i].lo, objects[i].hi)) continue;
      const Vector3 centre = (objects[i].lo + objects[i].hi) * 0.5f, extents = (objects[i].hi - objects[i].lo) * 0.5f;
      const float distance = glm::distance(view.position, centre);
      const float pixels = 2.0f * glm::length(extents) * view.pixelsPerUnitAtOne / std::fmax(distance, 1e-3f);
      seen.push_back({distance, draw, i, pixels < kCoarseBelowPixels ? 1 : 0});
    }
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
  auto& out = frame.staticIndices;
  std::size_t most = 0;
  for (const Seen& s : seen) most += frame.staticDraws[s.draw].geometry->objects[s.object].count[s.detail] * 3;
  out.resize(most);
  std::uint32_t* write = out.data();
  for (const Seen& s : seen) {
    const RenderFrame::StaticGeometry& g = *frame.staticDraws[s.draw].geometry;
    const auto& object = g.objects[s.object];
    const auto before = static_cast<std::size_t>(write - out.data());
    // The test runs in the shape's own space against its shared mesh (small, and hot in the
    // cache); which side of a face the eye is on does not change with the placing.
    const Vector3 eye(object.worldToLocal * Vector4(view.position, 1.0f));
    const LocalPlanes& local = LocalPlanes::Of(object.mesh, s.detail);
    const std::uint32_t base = object.base[s.detail];
    const std::size_t second = object.mirrored ? 2 : 1, third = object.mirrored ? 1 : 2;
    const std::uint16_t* tri = local.indices;
    for (const Vector4& plane : local.planes) {
      // n . eye - n . a > 0: the eye is on the outer side of the triangle's plane. Written
      // either way and kept by moving on, which spares the processor a guess per triangle.
      write[0] = base + tri[0];
      write[1] = base + tri[second];
      write[2] = base + tri[third];
      write += plane.x * eye.x + plane.y * eye.y + plane.z * eye.z - plane.w > 0.0f ? 3 : 0;
      tri += 3;
    }
    const auto after = static_cast<std::size_t>(write - out.data());
    if (after == before) continue;
    auto& segments = frame.staticSegments;
    if (!segments.empty() && segments.back().draw == s.draw) {
      segments.back().count += after - before;
    } else {
      segments.push_back({s.draw, before, after - before});
    }
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  frame.staticClosedIndexCount = out.size();
  for (std::size_t draw = 0; draw < frame.staticDraws.size(); ++draw) {
    const RenderFrame::StaticGeometry& g = *frame.staticDraws[draw].geometry;
    if (g.indices.size() == g.closedIndexCount) continue;
    frame.staticSegments.push_back({draw, out.size(), g.indices.size() - g.closedIndexCount});
    out.insert(out.end(), g.indices.begin() + static_cast<std::ptrdiff_t>(g.closedIndexCount), g.indices.end());
  }
}

}  // namespace

RenderFrame RenderFrameBuilder::Build(RenderWorld& world, int width, int height,
                                      const std::vector<DebugLine>* debugLines) {
  RenderFrame frame;
  const Camera* camera = Camera::Main();
  View view = MakeView(camera, width, height);
  frame.view = view.view;
  frame.projection = view.projection;
  frame.cameraPosition = view.position;
  if (camera != nullptr) {
    frame.clearColour = camera->backgroundColor;
    if (camera->filters.waterFog) {
      frame.fog = true;
      frame.fogDensity = 0.06f;
      frame.clearColour = Vector4(frame.fogColour, 1.0f);
    }
  } else {
    frame.clearColour = Vector4(0.42f, 0.58f, 0.78f, 1.0f);
  }
  auto drawn = [&](const Component& c) {
    return c.IsAlive() && (camera == nullptr || camera->SeesLayer(c.Owner().Layer()));
  };

  for (const Light* light : world.lights.Items()) {
    if (!drawn(*light)) continue;
    Vector3 colour = Vector3(light->color) * light->intensity;
    if (light->type == Light::Type::Directional) {
      if (frame.directionalLights.size() < RenderFrame::kMaxDirectionalLights) {
        frame.directionalLights.push_back({glm::normalize(light->GetTransform().Forward()), colour});
      }
    } else if (frame.pointLights.size() < RenderFrame::kMaxPointLights) {
      frame.pointLights.push_back({light->GetTransform().Position(), light->range, colour});
    }
  }

  for (const Renderer* r : world.renderers.Items()) {
    if (!r->IsAlive()) continue;
    const bool seen = camera == nullptr || camera->SeesLayer(r->Owner().Layer());
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
      if (world.staticBatches.Track(*mesh) || !seen) continue;  // batched ones are culled by batch
      Bounds bounds = mesh->GetBounds();
      if (!Camera::BoxInView(view.viewProjection, bounds)) continue;
      float distance = glm::distance(view.position, bounds.center);
      float pixels = 2.0f * glm::length(bounds.extents) * view.pixelsPerUnitAtOne / std::fmax(distance, 1e-3f);
      auto& list = pixels < kCoarseBelowPixels ? frame.coarseInstances : frame.instances;
      list[static_cast<std::size_t>(mesh->mesh)].push_back({mesh->GetTransform().LocalToWorld(), mesh->DrawColour()});
    } else if (!seen) {
      continue;
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
      Vector4 tint = line->DrawColour();
      AddRibbon(frame.blended, line->WorldPositions(), view, line->startWidth, line->endWidth,
                line->startColor * tint, line->endColor * tint);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
      // Newest point at the object: run the ribbon from the head back to the tail.
      std::vector<Vector3> points = trail->GetPositions();
      std::reverse(points.begin(), points.end());
      Vector4 tint = trail->DrawColour();
      AddRibbon(frame.blended, points, view, trail->startWidth, trail->endWidth, trail->startColor * tint,
                trail->endColor * tint);
    }
  }
  AddStaticBatches(frame, world.staticBatches, camera, view);

  // Near to far, so hidden pixels fail the depth test before they are shaded.
  auto nearFirst = [&](const RenderFrame::Instance& a, const RenderFrame::Instance& b) {
    return glm::distance2(Vector3(a.model[3]), view.position) < glm::distance2(Vector3(b.model[3]), view.position);
  };
  for (auto* lists : {&frame.instances, &frame.coarseInstances}) {
    for (auto& list : *lists) std::sort(list.begin(), list.end(), nearFirst);
  }

  for (const ParticleSystem* p : world.particles.Items()) {
    if (drawn(*p)) AddParticles(frame.blended, *p, view);
  }

  if (debugLines != nullptr) {
    for (const DebugLine& l : *debugLines) {
      Vector4 colour(l.colour, 1.0f);
      frame.lines.push_back({l.from, colour});
      frame.lines.push_back({l.to, colour});
    }
  }
  return frame;
}

}  // namespace engine
