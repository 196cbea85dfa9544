/*
 * Copies accessor data out of a parsed glTF model into plain vectors. Both reads first go through
 * Locate, which checks the chain from accessor to view to buffer and hands back a Range of start,
 * count and stride; the reads then step through that range and check the values themselves. A
 * failed read may leave the output resized and partly filled, so callers must go by the returned
 * bool.
 */
#include "engine/assets/GltfAccessorReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Zero marks a type with no known size; Locate's list of accepted types keeps such types from
// reaching the size arithmetic.
std::size_t ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

std::size_t ComponentsPerElement(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
  }
}

// Returns false so that a failing check can report and leave in one statement; the error string is
// optional.
bool Fail(std::string* error, int accessor, const std::string& why) {
  if (error != nullptr) *error = "accessor " + std::to_string(accessor) + ": " + why;
  return false;
}

}  // namespace

std::size_t GltfAccessorReader::Count(int accessor) const {
  // The sign is tested first, since a negative index would become a huge number in the cast.
  if (accessor < 0 || static_cast<std::size_t>(accessor) >= model_.accessors.size()) return 0;
  return model_.accessors[static_cast<std::size_t>(accessor)].count;
}

// Fills the range only once all checks have passed. Their order matters: each index is tested
// before it is used, and the count limit comes before the multiplication that relies on it.
bool GltfAccessorReader::Locate(int index, int type, std::initializer_list<int> componentTypes, std::size_t maxCount,
                                Range* range, std::string* error) const {
  if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) return Fail(error, index, "missing");
  const tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(index)];
  if (accessor.sparse.isSparse) return Fail(error, index, "sparse accessors are not supported");
  if (accessor.type != type) return Fail(error, index, "wrong element type");
  if (std::find(componentTypes.begin(), componentTypes.end(), accessor.componentType) == componentTypes.end()) {
    return Fail(error, index, "wrong component type");
  }
  // A view-less accessor means zeros, which no mesh part needs; refuse rather than guess.
  if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size()) {
    return Fail(error, index, "no buffer view");
  }
  const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) {
    return Fail(error, index, "its view names no buffer");
  }
  const std::size_t bufferBytes = model_.buffers[static_cast<std::size_t>(view.buffer)].data.size();
  // Subtracting avoids a sum that could wrap around. In a buffer of 100 bytes, a view at 60 with
  // length 50 is refused because 50 is more than the 40 left.
  if (view.byteOffset > bufferBytes || view.byteLength > bufferBytes - view.byteOffset) {
    return Fail(error, index, "its view runs past the end of its buffer");
  }

  const std::size_t elementBytes = ComponentBytes(accessor.componentType) * ComponentsPerElement(type);
  // A stride of zero means tightly packed elements, so three floats step by 12 bytes.
  const std::size_t stride = view.byteStride == 0 ? elementBytes : view.byteStride;
  if (stride < elementBytes) return Fail(error, index, "elements overlap (stride below element size)");
  if (accessor.count > maxCount) {
    return Fail(error, index, std::to_string(accessor.count) + " elements, over the limit of " + std::to_string(maxCount));
  }
  if (accessor.count > 0) {
    // The limit keeps count * stride far from overflow (stride is at most 252).
    if (accessor.byteOffset > view.byteLength) return Fail(error, index, "starts past the end of its view");
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 24 span 2 * 24 + 12 = 60, not 72. The count must be above zero here, or the
    // subtraction would wrap.
    const std::size_t span = (accessor.count - 1) * stride + elementBytes;
    if (span > view.byteLength - accessor.byteOffset) return Fail(error, index, "runs past the end of its view");
  }
  // The offset of an empty accessor was not checked above, so it is left out of the pointer.
  range->first = model_.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset +
                 (accessor.count > 0 ? accessor.byteOffset : 0);
  range->count = accessor.count;
  range->stride = stride;
  range->componentType = accessor.componentType;
  return true;
}

bool GltfAccessorReader::ReadVec3(int accessor, std::size_t maxCount, std::vector<Vector3>* out,
                                  std::string* error) const {
  Range range;
  if (!Locate(accessor, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, maxCount, &range, error)) return false;
  // Sized only after Locate has held the count to maxCount, so a file's claim alone cannot cause a
  // larger allocation.
  out->resize(range.count);
  for (std::size_t i = 0; i < range.count; ++i) {
    float xyz[3];
    // Copied bytewise, because the data may lie at an address not aligned for a float.
    std::memcpy(xyz, range.first + i * range.stride, sizeof xyz);
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
      return Fail(error, accessor, "element " + std::to_string(i) + " is not a finite number");
    }
    (*out)[i] = Vector3(xyz[0], xyz[1], xyz[2]);
  }
  return true;
}

bool GltfAccessorReader::ReadIndices(int accessor, std::size_t maxCount, std::size_t vertexCount,
                                     std::vector<std::uint32_t>* out, std::string* error) const {
  Range range;
  if (!Locate(accessor, TINYGLTF_TYPE_SCALAR,
              {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
               TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
              maxCount, &range, error)) {
    return false;
  }
  out->resize(range.count);
  for (std::size_t i = 0; i < range.count; ++i) {
    const std::uint8_t* at = range.first + i * range.stride;
    std::uint32_t value = 0;
    if (range.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
      value = *at;
    } else if (range.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      std::uint16_t v16;
      std::memcpy(&v16, at, sizeof v16);
      value = v16;
    } else {
      // Only 32 bit indices get here, as Locate accepted just the three unsigned types.
      std::memcpy(&value, at, sizeof value);
    }
    // With 3 vertices the highest valid index is 2; with none, the first index already fails.
    if (value >= vertexCount) {
      return Fail(error, accessor, "index " + std::to_string(value) + " at " + std::to_string(i) + " is past the " +
                                       std::to_string(vertexCount) + " vertices");
    }
    (*out)[i] = value;
  }
  return true;
}

}  // namespace engine
