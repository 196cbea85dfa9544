#include "engine/render/ShapeMeshes.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <unordered_map>

#include "engine/render/PrimitiveGeometry.h"

namespace engine {
namespace {

// Objects at least this many pixels across get the full mesh, at least kCoarseFrom the coarse,
// at least kTinyFrom the tiny one, and the far one below.
constexpr float kFullFrom = 120.0f;
constexpr float kCoarseFrom = 48.0f;
constexpr float kTinyFrom = 20.0f;
// Round shapes far away: rings of six, then of three, are round enough at those sizes (a ring
// of three is about as wide across as one of four, with smooth normals it shades round, and
// below 20 pixels its triangles are what the software rasteriser pays for).
constexpr int kTinySegments = 6;
constexpr int kFarSegments = 3;

MeshData FromPrimitive(PrimitiveMesh shape, PrimitiveGeometry::Detail detail) {
  const PrimitiveGeometry::Mesh built = PrimitiveGeometry::Build(shape, detail);
  MeshData mesh;
  mesh.positions = built.positions;
  mesh.indices.assign(built.indices.begin(), built.indices.end());
  return mesh;
}

// A ring of points around Y at one height, each with its own normal (n.x outward, n.y up).
void AddRing(MeshData& m, int segments, float radius, float y, const Vector2& normal) {
  for (int s = 0; s < segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(a), sn = std::sin(a);
    m.positions.emplace_back(radius * c, y, radius * sn);
    m.normals.push_back(glm::normalize(Vector3(normal.x * c, normal.y, normal.x * sn)));
  }
}

std::uint32_t AddPoint(MeshData& m, const Vector3& p, const Vector3& n) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Wound counter-clockwise seen from outside: rings go round +Y clockwise seen from above.
void Fan(MeshData& m, std::uint32_t segments, std::uint32_t pole, std::uint32_t ring, bool top) {
  for (std::uint32_t s = 0; s < segments; ++s) {
    const std::uint32_t a = ring + s, b = ring + (s + 1) % segments;
    if (top) {
      m.indices.insert(m.indices.end(), {pole, b, a});
    } else {
      m.indices.insert(m.indices.end(), {pole, a, b});
    }
  }
}

void Band(MeshData& m, std::uint32_t segments, std::uint32_t lo, std::uint32_t hi) {
  for (std::uint32_t s = 0; s < segments; ++s) {
    const std::uint32_t t = (s + 1) % segments;
    m.indices.insert(m.indices.end(), {lo + s, hi + t, lo + t, lo + s, hi + s, hi + t});
  }
}

// A flat cap over a ring as a polygon (fewer triangles than a fan from the centre).
void Cap(MeshData& m, std::uint32_t segments, std::uint32_t ring, bool top) {
  for (std::uint32_t s = 1; s + 1 < segments; ++s) {
    if (top) {
      m.indices.insert(m.indices.end(), {ring, ring + s + 1, ring + s});
    } else {
      m.indices.insert(m.indices.end(), {ring, ring + s, ring + s + 1});
    }
  }
}

MeshData RingSphere(int n) {
  MeshData m;
  const auto segments = static_cast<std::uint32_t>(n);
  const std::uint32_t bottom = AddPoint(m, Vector3(0, -0.5f, 0), Vector3(0, -1, 0));
  const auto ring = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, 0.0f, Vector2(1, 0));
  const std::uint32_t top = AddPoint(m, Vector3(0, 0.5f, 0), Vector3(0, 1, 0));
  Fan(m, segments, bottom, ring, false);
  Fan(m, segments, top, ring, true);
  return m;
}

MeshData RingCapsule(int n) {
  MeshData m;
  const auto segments = static_cast<std::uint32_t>(n);
  const std::uint32_t bottom = AddPoint(m, Vector3(0, -1, 0), Vector3(0, -1, 0));
  const auto lo = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, -0.5f, Vector2(1, -0.4f));
  const auto hi = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, 0.5f, Vector2(1, 0.4f));
  const std::uint32_t top = AddPoint(m, Vector3(0, 1, 0), Vector3(0, 1, 0));
  Fan(m, segments, bottom, lo, false);
  Band(m, segments, lo, hi);
  Fan(m, segments, top, hi, true);
  return m;
}

MeshData RingCylinder(int n) {
  MeshData m;
  const auto segments = static_cast<std::uint32_t>(n);
  const auto lo = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, -1.0f, Vector2(1, 0));
  const auto hi = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, 1.0f, Vector2(1, 0));
  const auto bottomCap = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, -1.0f, Vector2(0, -1));
  const auto topCap = static_cast<std::uint32_t>(m.positions.size());
  AddRing(m, n, 0.5f, 1.0f, Vector2(0, 1));
  Band(m, segments, lo, hi);
  Cap(m, segments, bottomCap, false);
  Cap(m, segments, topCap, true);
  return m;
}

MeshData Build(PrimitiveMesh shape, ShapeMeshes::Detail detail) {
  using Detail = ShapeMeshes::Detail;
  if (detail == Detail::Tiny || detail == Detail::Far) {
    const int n = detail == Detail::Tiny ? kTinySegments : kFarSegments;
    switch (shape) {
      case PrimitiveMesh::Sphere:
        return RingSphere(n);
      case PrimitiveMesh::Capsule:
        return RingCapsule(n);
      case PrimitiveMesh::Cylinder:
        return RingCylinder(n);
      default:
        break;
    }
  }
  const auto from = detail == Detail::Full ? PrimitiveGeometry::Detail::Full : PrimitiveGeometry::Detail::Coarse;
  return ShapeMeshes::WithNormals(FromPrimitive(shape, from), ShapeMeshes::kCreaseDegrees);
}

struct QuantisedNormal {
  std::uint32_t vertex;
  int x, y, z;
  bool operator==(const QuantisedNormal&) const = default;
};
struct QuantisedNormalHash {
  std::size_t operator()(const QuantisedNormal& q) const {
    std::size_t h = q.vertex;
    for (int c : {q.x, q.y, q.z}) h = h * 1000003u ^ static_cast<std::size_t>(c + 4096);
    return h;
  }
};

}  // namespace

MeshData ShapeMeshes::WithNormals(const MeshData& mesh, float creaseDegrees) {
  const std::size_t triangles = mesh.indices.size() / 3;
  std::vector<Vector3> area(triangles), unit(triangles);
  std::vector<std::vector<std::uint32_t>> touching(mesh.positions.size());
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t* tri = &mesh.indices[t * 3];
    if (tri[0] >= mesh.positions.size() || tri[1] >= mesh.positions.size() || tri[2] >= mesh.positions.size()) {
      continue;  // a broken index: the triangle is dropped below
    }
    const Vector3& a = mesh.positions[tri[0]];
    area[t] = glm::cross(mesh.positions[tri[1]] - a, mesh.positions[tri[2]] - a);
    const float length = glm::length(area[t]);
    unit[t] = length > 0.0f ? area[t] / length : Vector3(0.0f);
    for (int k = 0; k < 3; ++k) touching[tri[k]].push_back(static_cast<std::uint32_t>(t));
  }
  const float minCos = std::cos(glm::radians(creaseDegrees));
  MeshData out;
  out.name = mesh.name;
  std::unordered_map<QuantisedNormal, std::uint32_t, QuantisedNormalHash> made;
  for (std::size_t t = 0; t < triangles; ++t) {
    if (unit[t] == Vector3(0.0f)) continue;  // no area (or broken): nothing to draw
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t v = mesh.indices[t * 3 + k];
      Vector3 sum(0.0f);
      if (creaseDegrees > 0.0f) {
        for (std::uint32_t other : touching[v]) {
          if (glm::dot(unit[other], unit[t]) >= minCos) sum += area[other];
        }
      }
      const float length = glm::length(sum);
      const Vector3 n = length > 0.0f ? sum / length : unit[t];
      const QuantisedNormal key{v, static_cast<int>(std::lround(n.x * 1024.0f)),
                                static_cast<int>(std::lround(n.y * 1024.0f)),
                                static_cast<int>(std::lround(n.z * 1024.0f))};
      auto [found, added] = made.try_emplace(key, static_cast<std::uint32_t>(out.positions.size()));
      if (added) {
        out.positions.push_back(mesh.positions[v]);
        out.normals.push_back(n);
      }
      out.indices.push_back(found->second);
    }
  }
  out.ComputeBounds();
  return out;
}

std::shared_ptr<const MeshData> ShapeMeshes::Lit(const std::shared_ptr<const MeshData>& mesh) {
  if (!mesh || mesh->normals.size() == mesh->positions.size()) return mesh;
  // One lit copy per mesh, so the GPU keeps one copy of it too; an entry whose mesh is gone
  // is rebuilt if the address comes round again, and such entries are dropped now and then.
  struct Entry {
    std::weak_ptr<const MeshData> source;
    std::shared_ptr<const MeshData> lit;
  };
  static std::unordered_map<const MeshData*, Entry> cache;
  static std::size_t purgeAt = 64;
  Entry& e = cache[mesh.get()];
  if (e.source.lock() != mesh) e = {mesh, std::make_shared<const MeshData>(WithNormals(*mesh, 0.0f))};
  std::shared_ptr<const MeshData> lit = e.lit;
  if (cache.size() >= purgeAt) {
    std::erase_if(cache, [](const auto& item) { return item.second.source.expired(); });
    purgeAt = cache.size() * 2 + 64;
  }
  return lit;
}

const std::shared_ptr<const MeshData>& ShapeMeshes::Get(PrimitiveMesh shape, Detail detail) {
  static const auto all = [] {
    std::array<std::shared_ptr<const MeshData>, kPrimitiveMeshCount * kDetailCount> meshes;
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
      for (std::size_t d = 0; d < kDetailCount; ++d) {
        MeshData m = Build(static_cast<PrimitiveMesh>(kind), static_cast<Detail>(d));
        m.ComputeBounds();
        auto& slot = meshes[kind * kDetailCount + d];
        const auto& coarser = d > 0 ? meshes[kind * kDetailCount + d - 1] : slot;
        // The same mesh at two details (a box) is one mesh, so batches hold it once.
        if (coarser && coarser->positions == m.positions && coarser->indices == m.indices) {
          slot = coarser;
        } else {
          slot = std::make_shared<const MeshData>(std::move(m));
        }
      }
    }
    return meshes;
  }();
  return all[static_cast<std::size_t>(shape) * kDetailCount + static_cast<std::size_t>(detail)];
}

ShapeMeshes::Detail ShapeMeshes::DetailFor(float pixels) {
  if (pixels >= kFullFrom) return Detail::Full;
  if (pixels >= kCoarseFrom) return Detail::Coarse;
  return pixels >= kTinyFrom ? Detail::Tiny : Detail::Far;
}

}  // namespace engine
