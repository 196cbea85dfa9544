/*
 * Turns a mesh's triangles into unit-normal planes with matching indices, and caches the result by
 * mesh address until a sweep finds the mesh gone.
 */
#include "engine/render/MeshFaces.h"

#include <glm/geometric.hpp>
#include <unordered_map>

namespace engine {

std::shared_ptr<const MeshFaces> MeshFaces::Of(const std::shared_ptr<const MeshData>& mesh) {
  struct Entry {
    std::weak_ptr<const MeshData> source;
    std::shared_ptr<const MeshFaces> faces;
  };
  static std::unordered_map<const MeshData*, Entry> cache;
  static std::size_t purgeAt = 64;
  if (!mesh) return nullptr;
  Entry& e = cache[mesh.get()];
  // Differs for a new entry and for an address reused by a later mesh, whose old planes must not
  // be served.
  if (e.source.lock() != mesh) {
    auto faces = std::make_shared<MeshFaces>();
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const std::uint32_t* t = &mesh->indices[i];
      if (t[0] >= mesh->positions.size() || t[1] >= mesh->positions.size() || t[2] >= mesh->positions.size()) {
        continue;  // would read past the vertices: left out
      }
      const Vector3& a = mesh->positions[t[0]];
      Vector3 n = glm::cross(mesh->positions[t[1]] - a, mesh->positions[t[2]] - a);
      const float length = glm::length(n);
      // A triangle without area gets an all-zero plane, which no eye position counts as in front
      // of.
      n = length > 0.0f ? n / length : Vector3(0.0f);
      faces->planes.emplace_back(n, glm::dot(n, a));
      faces->indices.insert(faces->indices.end(), t, t + 3);
    }
    e = {mesh, std::move(faces)};
  }
  std::shared_ptr<const MeshFaces> faces = e.faces;
  if (cache.size() >= purgeAt) {
    std::erase_if(cache, [](const auto& item) { return item.second.source.expired(); });
    // With 10 entries left the next sweep waits for 84, so sweeps stay rare as the cache grows.
    purgeAt = cache.size() * 2 + 64;
  }
  return faces;
}

}  // namespace engine
