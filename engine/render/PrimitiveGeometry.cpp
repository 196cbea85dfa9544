#include "engine/render/PrimitiveGeometry.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using Triangles = std::vector<Vector3>;

void Quad(Triangles& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

Triangles Box() {
  Triangles out;
  const float h = 0.5f;
  Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});  // back
  Quad(out, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});      // front
  Quad(out, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});  // left
  Quad(out, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});      // right
  Quad(out, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});      // top
  Quad(out, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});  // bottom
  return out;
}

// A surface of revolution around Y from a profile of (radius, height) points, bottom to top.
Triangles Lathe(const std::vector<Vector2>& profile, int segments) {
  Triangles out;
  auto at = [&](const Vector2& p, int s) {
    float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    return Vector3(p.x * std::cos(a), p.y, p.x * std::sin(a));
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      Vector3 a = at(profile[i], s), b = at(profile[i], s + 1);
      Vector3 c = at(profile[i + 1], s + 1), d = at(profile[i + 1], s);
      // Rings of radius 0 (poles) would give degenerate halves; keep only the real triangle.
      if (profile[i].x > 0.0f) out.insert(out.end(), {a, c, b});
      if (profile[i + 1].x > 0.0f) out.insert(out.end(), {a, d, c});
    }
  }
  return out;
}

std::vector<Vector2> Arc(float radius, float centreY, float fromDeg, float toDeg, int steps) {
  std::vector<Vector2> points;
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
    points.emplace_back(radius * std::cos(a), centreY + radius * std::sin(a));
  }
  return points;
}

Triangles Sphere() { return Lathe(Arc(0.5f, 0.0f, -90.0f, 90.0f, 8), 16); }

Triangles Capsule() {
  std::vector<Vector2> profile = Arc(0.5f, -0.5f, -90.0f, 0.0f, 4);
  std::vector<Vector2> top = Arc(0.5f, 0.5f, 0.0f, 90.0f, 4);
  profile.insert(profile.end(), top.begin(), top.end());
  return Lathe(profile, 16);
}

Triangles Cylinder() { return Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 16); }

Triangles Plane() {
  Triangles out;
  Quad(out, {-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f});
  return out;
}

}  // namespace

std::vector<Vector3> PrimitiveGeometry::Build(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Capsule:
      return Capsule();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Plane:
      return Plane();
  }
  return Box();
}

}  // namespace engine
