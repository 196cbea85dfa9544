/*
 * Turns the level's static triangles into a Detour surface that agents can walk on, and answers
 * nearest-point queries on it. A scene going live leads to Build, which runs the Recast pipeline,
 * or reuses the last baked bytes when geometry and settings hash the same, and passes the result
 * to Load. Load creates the mesh, then the query over it, and finally restarts the crowd. The
 * crowd holds the mesh pointer too, so teardown goes the other way: crowd first, then query, then
 * mesh. Static lookups go through the current runtime's instance and fail quietly while no surface
 * exists.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Build writes this bit on walkable polygons and the query filter asks for it, so the two must
// stay in step or lookups find nothing.
constexpr unsigned short kWalkableFlag = 1;
// Size of the node pool the query allocates once in Load; it limits how much of the surface one
// path search can explore.
constexpr int kMaxNodes = 4096;

// Recast's pieces are C-style allocations; free them on every way out of the bake.
struct BakeParts {
  // All start null and the Recast free functions accept null, so a bake may return after any step.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~BakeParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// The last surface baked in this process, by what it was baked from: reloading a scene (a
// restart, the next level in the same city) loads it again instead of baking it again.
struct BakeCache {
  // A key alone cannot tell whether anything is cached; empty data is what marks the unused state.
  std::uint64_t key = 0;
  std::vector<unsigned char> data;
};
BakeCache& LastBake() {
  static BakeCache cache;
  return cache;
}

// Takes the running hash as input, so calls can be chained over several blocks; unsigned overflow
// simply wraps. Order matters: the same blocks in another sequence give another value.
std::uint64_t Fnv(std::uint64_t h, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Hashes raw bytes, so the same level collected in a different triangle order counts as new. A
// setting that influences the bake has to be added here, or changing it would bring back the
// surface baked with the old value.
std::uint64_t BakeKey(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  h = Fnv(h, verts.data(), verts.size() * sizeof(float));
  h = Fnv(h, tris.data(), tris.size() * sizeof(int));
  // One float array without padding, so no indeterminate bytes reach the hash; maxCells is hashed
  // separately below, in its own type.
  const float fields[] = {s.cellSize,       s.cellHeight,    s.agentHeight,          s.agentRadius,
                          s.agentMaxClimb,  s.agentMaxSlope, s.minRegionSize,        s.mergeRegionSize,
                          s.edgeMaxLength,  s.edgeMaxError,  s.detailSampleDistance, s.detailSampleMaxError};
  h = Fnv(h, fields, sizeof fields);
  return Fnv(h, &s.maxCells, sizeof s.maxCells);
}

}  // namespace

// The crowd is the last member declared, so the mesh and query pointers are already null and the
// filter exists when it receives this object.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()), crowd_(std::make_unique<NavCrowd>(*this)) {
  // A polygon passes when it shares a bit with the include flags, so those flagged 0 in Build are
  // skipped by every query using this filter.
  filter_->setIncludeFlags(kWalkableFlag);
  filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
  crowd_.reset();  // before the surface it walks on
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

NavMesh* NavMesh::Find() { return Runtime::HasCurrent() ? Runtime::Current().GetSystem<NavMesh>() : nullptr; }

NavMesh& NavMesh::Current() { return Runtime::Current().System<NavMesh>(); }

// Only sets a flag; the work happens in OnSceneLoaded, which consumes it.
void NavMesh::RequestBake() { Current().bakeRequested_ = true; }

// Nulling both pointers makes HasSurface false and a second call harmless. The cached bake is
// kept, so the same level can be loaded again.
void NavMesh::Clear() {
  crowd_->Restart(nullptr);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
}

void NavMesh::OnSceneUnloading(Scene&) {
  // The surface belongs to the scene going away.
  Clear();
}

void NavMesh::OnSceneLoaded(Scene&) {
  const bool wanted = bakeRequested_ || crowd_->AgentCount() > 0;
  // Reset before building, so a request counts for one scene even if its bake fails.
  bakeRequested_ = false;
  warnedNoSurface_ = false;
  if (wanted) {
    Build();
  } else {
    Clear();
  }
}

void NavMesh::OnAnimate(double scaledDelta) { crowd_->Step(static_cast<float>(scaledDelta)); }

std::size_t NavMesh::PolygonCount() const {
  if (mesh_ == nullptr) return 0;
  std::size_t count = 0;
  // The const pointer selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Unused tile slots have no header.
    if (tile != nullptr && tile->header != nullptr) count += static_cast<std::size_t>(tile->header->polyCount);
  }
  return count;
}

// Drops the old surface first, so every false return leaves the scene without one rather than with
// a stale one.
bool NavMesh::Build() {
  Clear();
  const auto started = std::chrono::steady_clock::now();
  std::vector<float> verts;
  std::vector<int> tris;
  PhysicsWorld::Current().CollectStaticGeometry(verts, tris);
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);
  if (ntris == 0) return false;
  const std::uint64_t key = BakeKey(verts, tris, settings_);
  // A hit skips the whole Recast pipeline but still makes a fresh mesh from the bytes.
  if (LastBake().key == key && !LastBake().data.empty()) return Load(LastBake().data);

  const NavMeshSettings& s = settings_;
  rcConfig cfg{};
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  cfg.cs = s.cellSize;
  // Cells are counted on the ground plane, in double. For example, 1000 x 1000 m at 0.2 m is 25
  // million cells; with maxCells at 4 million the size becomes sqrt(1000000 / 4000000) = 0.5 m.
  const double area = static_cast<double>(cfg.bmax[0] - cfg.bmin[0]) * (cfg.bmax[2] - cfg.bmin[2]);
  if (area / (static_cast<double>(cfg.cs) * cfg.cs) > static_cast<double>(s.maxCells)) {
    cfg.cs = static_cast<float>(std::sqrt(area / static_cast<double>(s.maxCells)));
    Log::Warning("navigation: level too large for cell size " + std::to_string(s.cellSize) + ", baking at " +
                 std::to_string(cfg.cs));
  }
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole voxels, rounded to the cautious side: clearance and radius up, climb down.
  // With ch 0.3, a height of 2.0 gives 7 and a climb of 0.5 gives 1. The radius uses cfg.cs, so
  // this must follow any enlargement of the cell.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths in cells while Recast takes areas: 8 becomes 64 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Detour's limit; it refuses polygon meshes with more vertices per polygon.
  cfg.maxVertsPerPoly = 6;
  // Sampling distance is given in cells and converted to world units; below 0.9 it becomes 0,
  // which turns interior height sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Room above the highest floor for the agents' height.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // False disables Recast's own logging and timers; failures are reported through Log instead.
  rcContext ctx(false);
  BakeParts parts;
  parts.solid = rcAllocHeightfield();
  if (parts.solid == nullptr ||
      !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("navigation: could not allocate the height field");
    return false;
  }
  // Zero means not walkable. Marking changes only triangles within the slope limit; steeper ones
  // keep 0 but are still rasterized, so they block agents.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *parts.solid,
                            cfg.walkableClimb)) {
    Log::Error("navigation: could not rasterize the level");
    return false;
  }
  // This filter can make low steps walkable again, so it runs before the ledge filter, whose
  // verdict it would otherwise override.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

  parts.compact = rcAllocCompactHeightfield();
  parts.contours = rcAllocContourSet();
  parts.polys = rcAllocPolyMesh();
  parts.detail = rcAllocPolyMeshDetail();
  // Each step feeds on the one before, and the || chain stops at the first failure. Erosion keeps
  // agent centres a radius from walls, and regions need the distance field built just before them.
  if (parts.compact == nullptr || parts.contours == nullptr || parts.polys == nullptr || parts.detail == nullptr ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) ||
      !rcBuildDistanceField(&ctx, *parts.compact) ||
      !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) ||
      !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *parts.detail)) {
    Log::Error("navigation: bake failed");
    return false;
  }
  if (parts.polys->npolys == 0) return false;
  // Recast leaves the flags at zero, which the filter would reject, so they are derived from the
  // areas here.
  for (int i = 0; i < parts.polys->npolys; ++i) {
    parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  // These pointers borrow from parts, which must outlive dtCreateNavMeshData; that call copies
  // what it needs into one block.
  dtNavMeshCreateParams params{};
  params.verts = parts.polys->verts;
  params.vertCount = parts.polys->nverts;
  params.polys = parts.polys->polys;
  params.polyAreas = parts.polys->areas;
  params.polyFlags = parts.polys->flags;
  params.polyCount = parts.polys->npolys;
  params.nvp = parts.polys->nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // World units here, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, parts.polys->bmin);
  rcVcopy(params.bmax, parts.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree lets box searches such as findNearestPoly skip most polygons.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("navigation: the baked surface is too big for one tile (" + std::to_string(parts.polys->nverts) +
               " vertices)");
    return false;
  }
  // Stored only after success, so a failed bake leaves the previous entry usable. Key and data
  // must change together.
  LastBake().key = key;
  LastBake().data.assign(data, data + size);
  dtFree(data);
  if (!Load(LastBake().data)) return false;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The time includes collecting the geometry; cached loads returned earlier and are not reported.
  if (ms >= kHitchMs) {
    char line[160];
    std::snprintf(line, sizeof line, "navigation: baked %d polygons over %.0f x %.0f m in %.0f ms", parts.polys->npolys,
                  static_cast<double>(cfg.bmax[0] - cfg.bmin[0]), static_cast<double>(cfg.bmax[2] - cfg.bmin[2]), ms);
    Log::Info(line);
  }
  return true;
}

// Expects mesh_ and query_ to be null, as Build's Clear leaves them, since both are overwritten
// without being freed.
bool NavMesh::Load(const std::vector<unsigned char>& baked) {
  // The mesh owns and frees its copy.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(baked.size()), DT_ALLOC_PERM));
  if (data == nullptr) return false;
  std::copy(baked.begin(), baked.end(), data);
  mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes the buffer only when init succeeds, so on failure it is
  // freed by hand.
  if (mesh_ == nullptr || dtStatusFailed(mesh_->init(data, static_cast<int>(baked.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    Clear();
    Log::Error("navigation: could not load the baked surface");
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  if (query_ == nullptr || dtStatusFailed(query_->init(mesh_, kMaxNodes))) {
    // By now the mesh owns the tile data, so Clear releases both.
    Clear();
    Log::Error("navigation: could not start path queries");
    return false;
  }
  // Last, because placing agents needs a working query.
  crowd_->Restart(mesh_);
  return true;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
  hit = NavMeshHit{};
  NavMesh* nav = Find();
  if (nav == nullptr || !nav->HasSurface()) {
    // The flag limits the warning to once per loaded scene; without a system there is nowhere to
    // keep it, so each call warns.
    if (nav == nullptr || !nav->warnedNoSurface_) {
      Log::Warning("navigation: this scene has no walkable surface (a scene asks for one while it is built)");
    }
    if (nav != nullptr) nav->warnedNoSurface_ = true;
    return false;
  }
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  Vector3 onMesh;
  if (nav->Nearest(source, Vector3(maxDistance), onMesh) == 0) return false;
  // With maxDistance 2, a point 1.5 m off in both x and z lies in the box but 2.12 m away, so it
  // is refused.
  const float distance = glm::length(onMesh - source);
  if (distance > maxDistance) return false;  // inside the search box but outside the sphere
  hit.position = onMesh;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

// Returns 0 when nothing is found and then leaves onMesh untouched.
NavMesh::PolyRef NavMesh::Nearest(const Vector3& point, const Vector3& extents, Vector3& onMesh) const {
  if (query_ == nullptr) return 0;
  dtPolyRef ref = 0;
  float nearest[3] = {point.x, point.y, point.z};
  const float center[3] = {point.x, point.y, point.z};
  const float half[3] = {extents.x, extents.y, extents.z};
  // An empty search box still counts as success in Detour, with ref left at 0, hence both tests.
  if (dtStatusFailed(query_->findNearestPoly(center, half, filter_.get(), &ref, nearest)) || ref == 0) return 0;
  onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

// Appends to out without clearing it; an edge shared by two polygons is added twice.
void NavMesh::DrawDebug(std::vector<DebugLine>& out) const {
  if (mesh_ == nullptr) return;
  const dtNavMesh* mesh = mesh_;
  const Vector3 colour(0.1f, 0.8f, 0.9f);
  const Vector3 lift(0.0f, 0.05f, 0.0f);  // above the floor so the lines show
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links rather than outlines.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* a = &tile->verts[poly.verts[v] * 3];
        // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back to 0.
        const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
        out.push_back({Vector3(a[0], a[1], a[2]) + lift, Vector3(b[0], b[1], b[2]) + lift, colour});
      }
    }
  }
}

}  // namespace engine
