#include <DetourNavMesh.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

// Moving the baked surface with the level: the tile's positions are moved in a copy of its
// data, which is loaded in place of the old surface. A tile's bounding-volume tree is kept
// relative to its lower corner, so moving the corner moves the tree with it.
namespace engine {

void NavCrowd::ShiftDestinations(const Vector3& offset) {
  for (NavMeshAgent* a : agents_) a->destination_ += offset;
}

bool NavMesh::ShiftOrigin(const Vector3& offset) {
  crowd_->ShiftDestinations(offset);
  if (mesh_ == nullptr) return false;
  const dtNavMesh* mesh = mesh_;
  const dtMeshTile* tile = nullptr;
  int tiles = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    if (t == nullptr || t->header == nullptr || t->data == nullptr) continue;
    tile = t;
    ++tiles;
  }
  if (tiles != 1) {
    Log::Error("navigation: only a surface of one tile can move with the level; this one stays");
    return false;
  }
  std::vector<unsigned char> data(tile->data, tile->data + tile->dataSize);
  auto at = [&](const void* p) {
    return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(p) - tile->data);
  };
  auto move = [&](float* v) {
    v[0] += offset.x;
    v[1] += offset.y;
    v[2] += offset.z;
  };
  auto* header = reinterpret_cast<dtMeshHeader*>(data.data());
  move(header->bmin);
  move(header->bmax);
  auto* verts = reinterpret_cast<float*>(data.data() + at(tile->verts));
  for (int i = 0; i < header->vertCount; ++i) move(verts + 3 * i);
  if (header->detailVertCount > 0) {
    auto* detail = reinterpret_cast<float*>(data.data() + at(tile->detailVerts));
    for (int i = 0; i < header->detailVertCount; ++i) move(detail + 3 * i);
  }
  if (header->offMeshConCount > 0) {
    auto* links = reinterpret_cast<dtOffMeshConnection*>(data.data() + at(tile->offMeshCons));
    for (int i = 0; i < header->offMeshConCount; ++i) {
      move(links[i].pos);
      move(links[i].pos + 3);
    }
  }
  Clear();
  return Load(data);
}

}  // namespace engine
