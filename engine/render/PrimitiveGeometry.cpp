#include "engine/render/PrimitiveGeometry.h"

#include <algorithm>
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

// Adds a flat face of a convex shape whose inside holds `inside`, its corners turned to wind
// counter-clockwise seen from outside whichever order they come in.
void AddFace(Mesh& m, std::vector<std::uint16_t> corners, const Vector3& inside) {
  const Vector3& a = m.positions[corners[0]];
  const Vector3 n = glm::cross(m.positions[corners[1]] - a, m.positions[corners[2]] - a);
  if (glm::dot(n, a - inside) < 0.0f) std::reverse(corners.begin() + 1, corners.end());
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(m, corners[0], corners[i], corners[i + 1]);
}

// A box with every edge cut at a slant: each corner of the box becomes three vertices, one on
// each of its sides, pulled in from the edges by the bevel. Sides, edge strips and corner
// triangles: 44 triangles, flat shaded like the box.
Mesh BevelBox() {
  constexpr float kBevel = 0.09f;
  Mesh m;
  auto at = [](int corner, int axis) { return static_cast<std::uint16_t>(corner * 3 + axis); };
  for (int c = 0; c < 8; ++c) {
    const Vector3 sign((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
    for (int axis = 0; axis < 3; ++axis) {
      Vector3 p = sign * (0.5f - kBevel);
      p[axis] = sign[axis] * 0.5f;
      AddVertex(m, p);
    }
  }
  const Vector3 centre(0.0f);
  // The six sides, each on the vertices its four corners have on it.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      std::vector<std::uint16_t> face;
      for (int c : {0, 1, 3, 2}) {  // round a square in the two other axes
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const int corner = (side << axis) | ((c & 1) << u) | (((c >> 1) & 1) << v);
        face.push_back(at(corner, axis));
      }
      AddFace(m, face, centre);
    }
  }
  // One strip along each edge, between the two sides that meet there.
  for (int c = 0; c < 8; ++c) {
    for (int e = 0; e < 3; ++e) {
      if (c & (1 << e)) continue;
      const int d = c | (1 << e);
      const int a = (e + 1) % 3, b = (e + 2) % 3;
      AddFace(m, {at(c, a), at(d, a), at(d, b), at(c, b)}, centre);
    }
  }
  for (int c = 0; c < 8; ++c) AddFace(m, {at(c, 0), at(c, 1), at(c, 2)}, centre);
  return m;
}

// A ramp: the floor and the back are whole sides of the unit box, the slope joins the back's
// top edge to the floor's front edge.
Mesh Wedge() {
  Mesh m;
  for (float x : {-0.5f, 0.5f}) {
    AddVertex(m, {x, -0.5f, -0.5f});  // floor, back
    AddVertex(m, {x, -0.5f, 0.5f});   // floor, front
    AddVertex(m, {x, 0.5f, -0.5f});   // top of the back
  }
  const Vector3 inside(0.0f, -1.0f / 6.0f, -1.0f / 6.0f);
  AddFace(m, {0, 1, 4, 3}, inside);  // floor
  AddFace(m, {0, 3, 5, 2}, inside);  // back
  AddFace(m, {2, 5, 4, 1}, inside);  // slope
  AddFace(m, {0, 2, 1}, inside);
  AddFace(m, {3, 4, 5}, inside);
  return m;
}

Mesh Cone(bool coarse) { return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, coarse ? 8 : 16); }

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
    case PrimitiveMesh::BevelBox:
      return coarse ? Box() : BevelBox();  // the bevels are lost on a few pixels anyway
    case PrimitiveMesh::Wedge:
      return Wedge();
    case PrimitiveMesh::Cone:
      return Cone(coarse);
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
