#pragma once

namespace engine {

// How the walkable surface is baked from the scene's static colliders (metres, degrees).
struct NavMeshSettings {
  float cellSize = 0.3f;      // horizontal voxel size
  float cellHeight = 0.2f;    // vertical voxel size
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.45f;
  float agentMaxSlope = 45.0f;
  float minRegionSize = 8.0f;     // cells across; smaller islands are dropped
  float mergeRegionSize = 20.0f;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
  // Bigger levels get coarser cells so one bake stays within this many cells.
  long long maxCells = 16ll * 1024 * 1024;
};

}  // namespace engine
