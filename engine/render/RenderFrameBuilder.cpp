#include "engine/render/RenderFrameBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/norm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/SkyPalette.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct View {
  Matrix4 view, projection, viewProjection;
  Vector3 position, right, up;
  float pixelsPerUnitAtOne = 1.0f;  // screen pixels a unit spans one unit in front of the eye
};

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

// Pixels across the screen that a box of these half extents spans at this distance.
float PixelsAcross(const View& view, const Vector3& extents, float distance) {
  return 2.0f * glm::length(extents) * view.pixelsPerUnitAtOne / std::fmax(distance, 1e-3f);
}

// The batches in view, and what they draw: the closed shapes in view object by object, nearest
// first (flat slabs after them) and at the detail their size on screen asks for, only their triangles facing the eye
// (the software rasteriser pays for every triangle it is given, culled or not); then the
// planes, usually the ground behind everything.
void AddStaticBatches(RenderFrame& frame, StaticBatches& batches, const Camera* camera, const View& view) {
  batches.Rebuild();
  const std::array<Vector4, 6> planes = ClipPlanes(view.viewProjection);
  // Sorted as they are (not through indices into them), so the sort walks memory in order.
  struct Seen {
    float order;  // distance; planes after everything else
    std::uint32_t draw, object, detail;
  };
  std::vector<Seen> seen;
  seen.reserve(batches.BatchedCount());
  std::size_t most = 0;
  for (const StaticBatches::Batch& batch : batches.Batches()) {
    if (batch.members.empty()) continue;
    frame.liveStaticBatches.push_back(batch.id);
    if (camera != nullptr && !camera->SeesLayer(batch.layer)) continue;
    if (!Camera::BoxInView(view.viewProjection, batch.bounds)) continue;
    const auto draw = static_cast<std::uint32_t>(frame.staticDraws.size());
    frame.staticDraws.push_back({batch.id, batch.revision, batch.geometry});
    const auto& objects = batch.geometry->objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const auto& o = objects[i];
      if (!BoxInside(planes, o.lo, o.hi)) continue;
      const Vector3 centre = (o.lo + o.hi) * 0.5f, extents = (o.hi - o.lo) * 0.5f;
      const float distance = glm::distance(view.position, centre);
      const auto d = static_cast<std::size_t>(ShapeMeshes::DetailFor(PixelsAcross(view, extents, distance)));
      // Towers first (big occluders, and drawn with their pattern), then the rest, then flat
      // slabs (the ground, streets painted on it) so what stands on them hides their pixels
      // before they are shaded, planes last; within each, one run per pattern's program, nearest first.
      const bool slab = extents.y < 0.05f * std::fmax(extents.x, extents.z);
      const auto shading = static_cast<float>(o.shading);
      const float group =
          o.shading == RenderFrame::Shading::Walls ? 0.0f : (o.open ? 24.0f : slab ? 16.0f : 8.0f) + shading;
      seen.push_back({group * 1e6f + std::fmin(distance, 9e5f), draw, static_cast<std::uint32_t>(i),
                      static_cast<std::uint32_t>(d)});
      most += o.faces[d]->indices.size();
    }
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.order < b.order; });
  auto& out = frame.staticIndices;
  out.resize(most);
  std::uint32_t* write = out.data();
  bool planesStarted = false;
  for (const Seen& s : seen) {
    const RenderFrame::StaticGeometry& g = *frame.staticDraws[s.draw].geometry;
    const auto& object = g.objects[s.object];
    auto& runs = frame.staticShadingRuns;
    if (runs.empty() || runs.back().shading != object.shading) {
      if (!runs.empty()) runs.back().count = static_cast<std::size_t>(write - out.data()) - runs.back().first;
      runs.push_back({object.shading, static_cast<std::size_t>(write - out.data()), 0});
    }
    if (object.open && !planesStarted) {
      planesStarted = true;
      frame.staticClosedIndexCount = static_cast<std::size_t>(write - out.data());
    }
    const auto before = static_cast<std::size_t>(write - out.data());
    const std::size_t d = s.detail;
    const Vector3 eye(object.worldToLocal * Vector4(view.position, 1.0f));
    const MeshFaces& faces = *object.faces[d];
    const std::uint32_t base = object.base[d];
    const std::size_t second = object.mirrored ? 2 : 1, third = object.mirrored ? 1 : 2;
    const std::uint32_t* tri = faces.indices.data();
    if (!object.open) {
      for (const Vector4& plane : faces.planes) {
        // The eye on the outer side of the triangle's plane. Written either way and kept by
        // moving on, which spares the processor a guess per triangle.
        write[0] = base + tri[0];
        write[1] = base + tri[second];
        write[2] = base + tri[third];
        write += plane.x * eye.x + plane.y * eye.y + plane.z * eye.z - plane.w > 0.0f ? 3 : 0;
        tri += 3;
      }
    } else {
      // Seen from behind: the turned copy, wound the other way.
      const std::uint32_t back = base + object.vertexCount[d];
      for (const Vector4& plane : faces.planes) {
        const bool front = plane.x * eye.x + plane.y * eye.y + plane.z * eye.z - plane.w > 0.0f;
        write[0] = (front ? base : back) + tri[0];
        write[1] = (front ? base : back) + tri[front ? second : third];
        write[2] = (front ? base : back) + tri[front ? third : second];
        write += 3;
        tri += 3;
      }
    }
    const auto after = static_cast<std::size_t>(write - out.data());
    if (after == before) continue;
    auto& segments = frame.staticSegments;
    if (!segments.empty() && segments.back().draw == s.draw && segments.back().first + segments.back().count == before) {
      segments.back().count += after - before;
    } else {
      segments.push_back({s.draw, before, after - before});
    }
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  if (!planesStarted) frame.staticClosedIndexCount = out.size();
  if (auto& runs = frame.staticShadingRuns; !runs.empty()) runs.back().count = out.size() - runs.back().first;
}

// Moving objects go into one list per mesh: built-in shapes by shape and detail, meshes given
// as data by the mesh.
class InstanceGroups {
 public:
  explicit InstanceGroups(RenderFrame& frame) : frame_(frame) { shapeGroup_.fill(-1); }

  std::vector<RenderFrame::Instance>& For(const MeshRenderer& renderer, ShapeMeshes::Detail detail) {
    if (renderer.meshData) {
      auto [found, added] = dataGroup_.try_emplace(renderer.meshData.get(), 0);
      if (added) found->second = Add(ShapeMeshes::Lit(renderer.meshData));
      return frame_.instances[found->second].items;
    }
    int& slot = shapeGroup_[static_cast<std::size_t>(renderer.mesh) * ShapeMeshes::kDetailCount +
                            static_cast<std::size_t>(detail)];
    if (slot < 0) {
      const auto& mesh = ShapeMeshes::Get(renderer.mesh, detail);
      // A shape that is the same at two details shares one list.
      for (std::size_t i = 0; i < frame_.instances.size() && slot < 0; ++i) {
        if (frame_.instances[i].mesh == mesh) slot = static_cast<int>(i);
      }
      if (slot < 0) slot = static_cast<int>(Add(mesh));
    }
    return frame_.instances[static_cast<std::size_t>(slot)].items;
  }

 private:
  std::size_t Add(std::shared_ptr<const MeshData> mesh) {
    frame_.instances.push_back({std::move(mesh), {}});
    return frame_.instances.size() - 1;
  }

  RenderFrame& frame_;
  std::array<int, kPrimitiveMeshCount * ShapeMeshes::kDetailCount> shapeGroup_;
  std::unordered_map<const MeshData*, std::size_t> dataGroup_;
};

// The first active sky palette: the sky behind everything, the light from above and below
// (lit in linear light, so squared), and fog that fades to the horizon's colour.
void AddSky(RenderFrame& frame, const RenderWorld& world) {
  for (const SkyPalette* palette : world.skies.Items()) {
    if (!palette->IsAlive()) continue;
    const SkyPalette::Colours& c = palette->colours;
    frame.sky = true;
    frame.skyZenith = c.zenith;
    frame.skyHorizon = c.horizon;
    frame.sunDisc = c.sunDisc;
    frame.clouds = c.clouds;
    frame.skyLight = c.skyLight * c.skyLight;
    frame.groundLight = c.groundLight * c.groundLight;
    frame.exposure = c.exposure;
    frame.fog = c.fogDensity > 0.0f;
    frame.fogColour = c.horizon;
    frame.fogDensity = c.fogDensity;
    frame.clearColour = Vector4(c.horizon, 1.0f);
    return;
  }
}

}  // namespace

RenderFrame RenderFrameBuilder::Build(RenderWorld& world, int width, int height,
                                      const std::vector<DebugLine>* debugLines) {
  RenderFrame frame;
  frame.time = static_cast<float>(std::fmod(Time::SinceStart(), 3600.0));
  const Camera* camera = Camera::Main();
  View view = MakeView(camera, width, height);
  frame.view = view.view;
  frame.projection = view.projection;
  frame.cameraPosition = view.position;
  if (camera != nullptr) {
    frame.clearColour = camera->backgroundColor;
    AddSky(frame, world);
    frame.filters = camera->filters;
    if (camera->filters.waterFog) {
      frame.fog = true;
      frame.sky = false;
      frame.fogColour = Vector3(0.05f, 0.3f, 0.4f);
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

  InstanceGroups groups(frame);
  for (const Renderer* r : world.renderers.Items()) {
    if (!r->IsAlive()) continue;
    const bool seen = camera == nullptr || camera->SeesLayer(r->Owner().Layer());
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
      if (world.staticBatches.Track(*mesh) || !seen) continue;  // batched ones are culled by batch
      Bounds bounds = mesh->GetBounds();
      if (!Camera::BoxInView(view.viewProjection, bounds)) continue;
      const float distance = glm::distance(view.position, bounds.center);
      const ShapeMeshes::Detail detail = ShapeMeshes::DetailFor(PixelsAcross(view, bounds.extents, distance));
      Vector4 colour = mesh->DrawColour();
      colour.a = mesh->SurfaceAlpha();
      groups.For(*mesh, detail).push_back({mesh->GetTransform().LocalToWorld(), colour});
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
  world.sunShadow.Update(frame, world.staticBatches, view.position,
                         camera != nullptr ? camera->GetTransform().Forward() : Vector3(0, 0, 1));

  // Near to far, so hidden pixels fail the depth test before they are shaded.
  auto nearFirst = [&](const RenderFrame::Instance& a, const RenderFrame::Instance& b) {
    return glm::distance2(Vector3(a.model[3]), view.position) < glm::distance2(Vector3(b.model[3]), view.position);
  };
  for (auto& group : frame.instances) std::sort(group.items.begin(), group.items.end(), nearFirst);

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
