#pragma once
#include <cstddef>

namespace engine {

// What a model file may ask for at most. A file over a limit is refused, never cut short.
struct GltfLimits {
  std::size_t maxFileBytes = 64u << 20;    ///< the .gltf/.glb and each buffer file it names
  std::size_t maxTotalBytes = 128u << 20;  ///< all files of one model together
  std::size_t maxVertices = 1u << 21;      ///< over all meshes
  std::size_t maxIndices = 3u << 21;       ///< over all meshes
  std::size_t maxNodes = 4096;
  std::size_t maxDepth = 64;               ///< levels of nodes, the top level counting as 1
  std::size_t maxJsonDepth = 64;           ///< arrays and objects inside one another in the text
};

}  // namespace engine
