#include "engine/render/RenderFrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/norm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FacingRanges.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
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
    v.projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane,
                                    camera->farClipPlane);
    v.position = t.Position();
    v.pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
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

// The batches in view, nearest first. A batch is drawn coarse only when even its largest
// rounded member, at the batch's nearest point, would cover few pixels: never less detail than
// drawing its members one by one.
void AddStaticBatches(RenderFrame& frame, StaticBatches& batches, const Camera* camera, const View& view) {
  batches.Rebuild();
  std::vector<std::pair<float, RenderFrame::StaticDraw>> inView;
  for (const StaticBatches::Batch& batch : batches.Batches()) {
    if (batch.members.empty()) continue;
    frame.liveStaticBatches.push_back(batch.id);
    if (camera != nullptr && !camera->SeesLayer(batch.layer)) continue;
    if (!Camera::BoxInView(view.viewProjection, batch.bounds)) continue;
    Vector3 gap = glm::max(glm::abs(view.position - batch.bounds.center) - batch.bounds.extents, Vector3(0.0f));
    float nearest = glm::length(gap);
    float pixels = 2.0f * batch.roundExtent * view.pixelsPerUnitAtOne / std::fmax(nearest, 1e-3f);
    bool coarse = batch.coarse != batch.full && pixels < kCoarseBelowPixels;
    inView.push_back({nearest, {batch.id, coarse, batch.revision, coarse ? batch.coarse : batch.full}});
  }
  std::stable_sort(inView.begin(), inView.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [distance, draw] : inView) {
    const RenderFrame::StaticGeometry& g = *draw.geometry;
    draw.closedFirst = frame.staticIndices.size();
    draw.closedCount = FacingRanges::AppendFacing(g, view.position, frame.staticIndices);
  }
  // The planes after every closed shape: they are usually the ground, behind everything.
  for (auto& [distance, draw] : inView) {
    const RenderFrame::StaticGeometry& g = *draw.geometry;
    draw.planeFirst = frame.staticIndices.size();
    draw.planeCount = g.indices.size() - g.closedIndexCount;
    auto planes = g.indices.begin() + static_cast<std::ptrdiff_t>(g.closedIndexCount);
    frame.staticIndices.insert(frame.staticIndices.end(), planes, g.indices.end());
  }
  for (auto& [distance, draw] : inView) frame.staticDraws.push_back(std::move(draw));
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
