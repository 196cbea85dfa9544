#include "engine/render/PrimitiveGeometry.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using Mesh = PrimitiveGeometry::Mesh;

std::uint16_t AddVertex(Mesh& m, const Vector3& p) {
  m.positions.push_back(p);
  return static_cast<std::uint16_t>(m.positions.size() - 1);
}

void AddTriangle(Mesh& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

Mesh Box() {
  Mesh m;
  for (int i = 0; i < 8; ++i) {
    AddVertex(m, Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
  }
  // Corners are numbered by bits: 1 = +X, 2 = +Y, 4 = +Z. Two triangles per side.
  const std::uint16_t sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 1, 5, 4}};
  for (const auto& s : sides) {
    AddTriangle(m, s[0], s[1], s[2]);
    AddTriangle(m, s[0], s[2], s[3]);
  }
  return m;
}

// A surface of revolution around Y from a profile of (radius, height) points, bottom to top.
// Points of radius 0 are poles: one vertex, joined to the next ring by a fan.
Mesh Lathe(const std::vector<Vector2>& profile, int segments) {
  Mesh m;
  std::vector<std::vector<std::uint16_t>> rings;
  for (const Vector2& p : profile) {
    std::vector<std::uint16_t> ring;
    if (p.x <= 0.0f) {
      ring.assign(static_cast<std::size_t>(segments), AddVertex(m, Vector3(0.0f, p.y, 0.0f)));
    } else {
      for (int s = 0; s < segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        ring.push_back(AddVertex(m, Vector3(p.x * std::cos(a), p.y, p.x * std::sin(a))));
      }
    }
    rings.push_back(std::move(ring));
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const auto& lo = rings[i];
    const auto& hi = rings[i + 1];
    for (std::size_t s = 0; s < lo.size(); ++s) {
      std::size_t t = (s + 1) % lo.size();
      if (lo[s] != lo[t]) AddTriangle(m, lo[s], hi[t], lo[t]);
      if (hi[s] != hi[t]) AddTriangle(m, lo[s], hi[s], hi[t]);
    }
  }
  return m;
}

std::vector<Vector2> Arc(float radius, float centreY, float fromDeg, float toDeg, int steps) {
  std::vector<Vector2> points;
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
    float r = radius * std::cos(a);
    points.emplace_back(r < 1e-5f ? 0.0f : r, centreY + radius * std::sin(a));  // exact poles
  }
  return points;
}

// Segment and step counts are multiples of four so the outline touches the shape's box on every
// axis (culling and bounds assume it does).
Mesh Sphere(bool coarse) {
  return coarse ? Lathe(Arc(0.5f, 0.0f, -90.0f, 90.0f, 4), 8) : Lathe(Arc(0.5f, 0.0f, -90.0f, 90.0f, 8), 16);
}

Mesh Capsule(bool coarse) {
  int steps = coarse ? 1 : 4;
  std::vector<Vector2> profile = Arc(0.5f, -0.5f, -90.0f, 0.0f, steps);
  std::vector<Vector2> top = Arc(0.5f, 0.5f, 0.0f, 90.0f, steps);
  profile.insert(profile.end(), top.begin(), top.end());
  return Lathe(profile, coarse ? 8 : 16);
}

Mesh Cylinder(bool coarse) { return Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, coarse ? 8 : 16); }

Mesh Plane() {
  Mesh m;
  AddVertex(m, {-5.0f, 0.0f, -5.0f});
  AddVertex(m, {-5.0f, 0.0f, 5.0f});
  AddVertex(m, {5.0f, 0.0f, 5.0f});
  AddVertex(m, {5.0f, 0.0f, -5.0f});
  AddTriangle(m, 0, 1, 2);
  AddTriangle(m, 0, 2, 3);
  return m;
}

}  // namespace

PrimitiveGeometry::Mesh PrimitiveGeometry::Build(PrimitiveMesh mesh, Detail detail) {
  bool coarse = detail == Detail::Coarse;
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Sphere:
      return Sphere(coarse);
    case PrimitiveMesh::Capsule:
      return Capsule(coarse);
    case PrimitiveMesh::Cylinder:
      return Cylinder(coarse);
    case PrimitiveMesh::Plane:
      return Plane();
  }
  return Box();
}

const PrimitiveGeometry::Mesh& PrimitiveGeometry::Shared(PrimitiveMesh mesh, Detail detail) {
  static const auto all = [] {
    std::array<Mesh, kPrimitiveMeshCount * kDetailCount> meshes;
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
      meshes[kind * kDetailCount] = Build(static_cast<PrimitiveMesh>(kind), Detail::Full);
      meshes[kind * kDetailCount + 1] = Build(static_cast<PrimitiveMesh>(kind), Detail::Coarse);
    }
    return meshes;
  }();
  return all[static_cast<std::size_t>(mesh) * kDetailCount + (detail == Detail::Coarse ? 1 : 0)];
}

}  // namespace engine
