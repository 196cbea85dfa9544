#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace assets_tests {

// A small model written by hand as glTF text plus a buffer: one cube mesh (24 corners with
// normals, 36 indices) drawn by two nodes, "Body" at the top and "Head" below it, coloured by
// one material; the mesh also has a line part, which the loader skips. Fields are plain so a
// test can break one and see the loader refuse the file.
struct TestGltf {
  int indexComponent = 5123;  // unsigned 16 bit; 5121 and 5125 also work
  std::vector<std::uint8_t> bin;
  std::size_t positionBytes = 0, normalBytes = 0, indexBytes = 0;

  TestGltf() { FillBuffer(); }

  static constexpr std::size_t kCorners = 24;
  static constexpr std::size_t kIndices = 36;

  // The text with the buffer at `uri` (empty: the binary chunk of a .glb).
  std::string Json(const std::string& uri = "cube.bin") const {
    const std::string b = std::to_string(bin.size());
    const std::string p = std::to_string(positionBytes);
    const std::string n = std::to_string(normalBytes);
    const std::string i = std::to_string(indexBytes);
    const std::string pn = std::to_string(positionBytes + normalBytes);
    std::string uriField = uri.empty() ? "" : "\"uri\":\"" + uri + "\",";
    return std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],") +
           "\"nodes\":[{\"name\":\"Body\",\"mesh\":0,\"translation\":[0,1,0],\"children\":[1]}," +
           "{\"name\":\"Head\",\"mesh\":0,\"translation\":[0,1.5,0],\"rotation\":[0,0.7071068,0,0.7071068]," +
           "\"scale\":[0.5,0.5,0.5]}]," +
           "\"meshes\":[{\"name\":\"Cube\",\"primitives\":[" +
           "{\"attributes\":{\"POSITION\":0,\"NORMAL\":1},\"indices\":2,\"material\":0}," +
           "{\"attributes\":{\"POSITION\":0},\"mode\":1}]}]," +
           "\"materials\":[{\"name\":\"Paint\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.8,0.2,0.1,1]," +
           "\"roughnessFactor\":0.35},\"emissiveFactor\":[0,0.5,1]}]," +
           "\"accessors\":[" +
           "{\"bufferView\":0,\"componentType\":5126,\"count\":24,\"type\":\"VEC3\"," +
           "\"min\":[-0.5,-0.5,-0.5],\"max\":[0.5,0.5,0.5]}," +
           "{\"bufferView\":1,\"componentType\":5126,\"count\":24,\"type\":\"VEC3\"}," +
           "{\"bufferView\":2,\"componentType\":" + std::to_string(indexComponent) +
           ",\"count\":36,\"type\":\"SCALAR\"}]," +
           "\"bufferViews\":[" +
           "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + p + "}," +
           "{\"buffer\":0,\"byteOffset\":" + p + ",\"byteLength\":" + n + "}," +
           "{\"buffer\":0,\"byteOffset\":" + pn + ",\"byteLength\":" + i + "}]," +
           "\"buffers\":[{" + uriField + "\"byteLength\":" + b + "}]}";
  }

  // The same model as one .glb file.
  std::vector<std::uint8_t> Glb(std::string json) const {
    while (json.size() % 4 != 0) json += ' ';
    std::vector<std::uint8_t> chunk = bin;
    while (chunk.size() % 4 != 0) chunk.push_back(0);
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + chunk.size()));
    u32(static_cast<std::uint32_t>(json.size()));
    u32(0x4E4F534Au);
    out.insert(out.end(), json.begin(), json.end());
    u32(static_cast<std::uint32_t>(chunk.size()));
    u32(0x004E4942u);
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
  }

  // Writes index `at` of the index list (in the list's own component size).
  void SetIndex(std::size_t at, std::uint32_t value) {
    const std::size_t size = IndexSize();
    std::memcpy(bin.data() + positionBytes + normalBytes + at * size, &value, size);  // little-endian machine
  }
  void SetPositionX(std::size_t corner, float x) { std::memcpy(bin.data() + corner * 12, &x, 4); }

  std::size_t IndexSize() const { return indexComponent == 5121 ? 1 : indexComponent == 5123 ? 2 : 4; }

  // Rebuilds the buffer for a changed index size.
  void FillBuffer() {
    bin.clear();
    // Per face: its normal axis and sign; four corners around it, counter-clockwise seen from outside.
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<float> positions, normals;
    std::vector<std::uint32_t> indices;
    for (int f = 0; f < 6; ++f) {
      const float nx = faces[f][0], ny = faces[f][1], nz = faces[f][2];
      // Two axes across the face, u x v = n.
      float u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
      if (nx != 0) { u[1] = 1; v[2] = nx; }
      if (ny != 0) { u[2] = 1; v[0] = ny; }
      if (nz != 0) { u[0] = 1; v[1] = nz; }
      const std::uint32_t base = static_cast<std::uint32_t>(positions.size() / 3);
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& c : corners) {
        positions.push_back(0.5f * (nx + c[0] * u[0] + c[1] * v[0]));
        positions.push_back(0.5f * (ny + c[0] * u[1] + c[1] * v[1]));
        positions.push_back(0.5f * (nz + c[0] * u[2] + c[1] * v[2]));
        normals.insert(normals.end(), {nx, ny, nz});
      }
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto append = [&](const void* data, std::size_t bytes) {
      const auto* p = static_cast<const std::uint8_t*>(data);
      bin.insert(bin.end(), p, p + bytes);
    };
    append(positions.data(), positions.size() * 4);
    append(normals.data(), normals.size() * 4);
    positionBytes = positions.size() * 4;
    normalBytes = normals.size() * 4;
    for (std::uint32_t index : indices) append(&index, IndexSize());
    indexBytes = indices.size() * IndexSize();
    while (bin.size() % 4 != 0) bin.push_back(0);
  }
};

inline void WriteFile(const std::string& path, const void* data, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
}
inline void WriteFile(const std::string& path, const std::string& text) { WriteFile(path, text.data(), text.size()); }
inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, bytes.data(), bytes.size());
}

}  // namespace assets_tests
