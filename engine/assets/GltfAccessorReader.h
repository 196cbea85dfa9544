#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/TinyGltf.h"
#include "engine/core/Math.h"

namespace engine {

// Reads a parsed file's accessors. The parser leaves byte ranges unchecked, so before any read
// this checks that the accessor, its buffer view and its buffer exist and that every element
// the accessor names lies inside the view and the view inside the buffer.
class GltfAccessorReader {
 public:
  explicit GltfAccessorReader(const tinygltf::Model& model) : model_(model) {}

  // Three floats per element (positions, normals); values must be finite.
  bool ReadVec3(int accessor, std::size_t maxCount, std::vector<Vector3>* out, std::string* error) const;
  // Unsigned 8, 16 or 32 bit scalars, each below `vertexCount`.
  bool ReadIndices(int accessor, std::size_t maxCount, std::size_t vertexCount, std::vector<std::uint32_t>* out,
                   std::string* error) const;
  // The element count an accessor claims (0 for a missing one); checked only by the reads.
  std::size_t Count(int accessor) const;

 private:
  struct Range {
    const std::uint8_t* first = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
    int componentType = 0;
  };

  bool Locate(int accessor, int type, std::initializer_list<int> componentTypes, std::size_t maxCount, Range* range,
              std::string* error) const;

  const tinygltf::Model& model_;
};

}  // namespace engine
