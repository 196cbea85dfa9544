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

class NavCrowd;
class Scene;

// The walkable surface of the loaded scene and the crowd of agents walking on it. A scene
// that has agents (or asks for the surface while it is built) is baked from its static solid
// colliders when it goes live, behind the loading screen; nothing bakes on a frame.
class NavMesh final : public RuntimeSystem {
 public:
  static constexpr int kAllAreas = -1;
  using PolyRef = std::uint32_t;
  // A bake at least this long would be a visible hitch on a frame: the log says how long.
  static constexpr double kHitchMs = 16.0;

  NavMesh();
  ~NavMesh() override;

  static NavMesh& Current();
  static NavMesh* Find();
  // Called by a scene's builder: bake that scene's surface when it goes live, even if its
  // agents only arrive later (spawned enemies).
  static void RequestBake();

  // Nearest walkable point within `maxDistance` of `source`; hit.hit says whether one was found.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);

  NavMeshSettings& Settings() { return settings_; }
  // Bakes now from the physics world's static geometry and places the agents on it; false
  // when nothing is walkable.
  bool Build();
  void Clear();
  bool HasSurface() const { return mesh_ != nullptr; }
  // The level was moved by offset as a whole (a floating origin's shift): the surface moves
  // with it instead of being baked again, and the agents, placed anew from their objects,
  // walk on to their destinations moved by the same offset.
  bool ShiftOrigin(const Vector3& offset);
  std::size_t PolygonCount() const;
  NavCrowd& Crowd() { return *crowd_; }

  SystemOrder Order() const override { return SystemOrder::Navigation; }
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  // After the frame callbacks (which give the orders): the crowd moves.
  void OnAnimate(double scaledDelta) override;

  // Polygon under or near `point` (searching `extents` each way) and the point on it.
  PolyRef Nearest(const Vector3& point, const Vector3& extents, Vector3& onMesh) const;

  void DrawDebug(std::vector<DebugLine>& out) const;

 private:
  // Starts the surface from baked tile data.
  bool Load(const std::vector<unsigned char>& baked);

  NavMeshSettings settings_;
  bool bakeRequested_ = false;
  bool warnedNoSurface_ = false;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<NavCrowd> crowd_;
};

}  // namespace engine
