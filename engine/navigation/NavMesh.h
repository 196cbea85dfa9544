#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/DebugLine.h"
#include "engine/scene/RuntimeSystem.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

// The walkable surface of the loaded scenes, baked from their static solid colliders when a
// scene loads (on first use after the load). Created on first use in the current runtime.
class NavMesh final : public RuntimeSystem {
 public:
  static constexpr int kAllAreas = -1;
  using PolyRef = std::uint32_t;

  NavMesh();
  ~NavMesh() override;

  static NavMesh& Current();
  static NavMesh* Find();

  // Nearest walkable point within `maxDistance` of `source`; hit.hit says whether one was found.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);

  NavMeshSettings& Settings() { return settings_; }
  // Bakes now from the physics world's static geometry; false when nothing is walkable.
  bool Build();
  void Clear();
  // Bakes if a scene load asked for it; true when a surface exists.
  bool EnsureBuilt();
  std::size_t PolygonCount() const;

  void OnSceneLoaded(Scene&) override { dirty_ = true; }
  void OnSceneUnloading(Scene&) override { dirty_ = true; }

  // ---- used by agents ----
  // Polygon under or near `point` (searching `extents` each way) and the point on it.
  PolyRef Nearest(const Vector3& point, const Vector3& extents, Vector3& onMesh) const;
  // Polygons from start to the polygon nearest `goal`; the last may be short of it.
  std::vector<PolyRef> FindCorridor(PolyRef start, const Vector3& from, PolyRef goal, const Vector3& to) const;
  // Corners of the straight path along a corridor, starting after `from`.
  std::vector<Vector3> Corners(const Vector3& from, const Vector3& to, const std::vector<PolyRef>& corridor) const;
  // Slides from `from` towards `to` on the surface; returns the end point and its polygon.
  Vector3 MoveAlongSurface(PolyRef start, const Vector3& from, const Vector3& to, PolyRef& end) const;
  float HeightAt(PolyRef poly, const Vector3& point, float fallback) const;
  // The agents on the surface now, so walking agents can keep out of each other's way.
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  const std::vector<NavMeshAgent*>& Agents() const { return agents_; }

  void DrawDebug(std::vector<DebugLine>& out) const;

 private:
  NavMeshSettings settings_;
  bool dirty_ = true;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
