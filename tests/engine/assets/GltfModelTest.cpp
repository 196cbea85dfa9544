/*
 * Loads small glTF models written to a temporary folder and checks that good ones read back
 * exactly and broken or oversized ones are refused with a reason. TestGltf supplies the JSON text
 * and the buffer bytes; a test alters either one, or the limits, before loading. Successful loads
 * in text, binary and matrix form go through one shared set of expectations, ExpectTestModel. The
 * refusal tests are tables of cases, each starting from an undamaged model, and the binary and
 * limit tables end by loading the good model to show that the damage or the limit caused the
 * refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/assets/GltfModel.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TestGltf.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using assets_tests::TestGltf;
using assets_tests::WriteFile;

// Counts the loader's warnings (the skipped line part) instead of printing them.
class GltfModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink that was in place is kept so TearDown can put it back. The text is copied into a
    // string, as a view does not own its characters.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) lines_.emplace_back(text);
    });
  }
  // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
  void TearDown() override { Log::SetSink(previous_); }

  // Writes the buffer and text as they are at the time of the call, so damage must be done first.
  // Each call overwrites the files of the one before, which lets a test load many cases in one
  // folder.
  std::optional<GltfModel> LoadText(const TestGltf& file, const std::string& json, std::string* error,
                                    const GltfLimits& limits = GltfLimits()) {
    // The model sits in a folder of its own; a copy of its buffer one level up shows whether
    // a name in the file can reach out of that folder.
    std::filesystem::create_directories(folder_.File("models"));
    WriteFile(folder_.File("cube.bin"), file.bin);
    WriteFile(folder_.File("models/cube.bin"), file.bin);
    WriteFile(folder_.File("models/Cube.gltf"), json);
    return GltfModel::Load(folder_.File("models/Cube.gltf"), error, limits);
  }

  store_tests::TempFolder folder_;
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The test model as written, read back from the text form and from the binary form alike.
void ExpectTestModel(const GltfModel& model) {
  // The sizes are asserted, not just expected, because the lines below index into these lists.
  ASSERT_EQ(model.Nodes().size(), 2u);
  ASSERT_EQ(model.Roots(), std::vector<int>{0});
  const GltfModel::Node& body = model.Nodes()[0];
  const GltfModel::Node& head = model.Nodes()[1];
  EXPECT_EQ(body.name, "Body");
  EXPECT_EQ(body.parent, -1);
  EXPECT_EQ(body.children, std::vector<int>{1});
  ExpectNear(body.translation, Vector3(0, 1, 0));
  EXPECT_EQ(head.name, "Head");
  EXPECT_EQ(head.parent, 0);
  ExpectNear(head.translation, Vector3(0, 1.5f, 0));
  ExpectNear(head.scale, Vector3(0.5f));
  // A quarter turn about +Y takes +X to -Z.
  ExpectNear(head.rotation * Vector3(1, 0, 0), Vector3(0, 0, -1));
  EXPECT_EQ(body.mesh, 0);
  // Both nodes refer to the same mesh, which is stored once.
  EXPECT_EQ(head.mesh, 0);

  // The line part is left out; the triangles keep every corner and index.
  ASSERT_EQ(model.Meshes().size(), 1u);
  ASSERT_EQ(model.Meshes()[0].size(), 1u);
  const GltfModel::Part& part = model.Meshes()[0][0];
  ASSERT_NE(part.mesh, nullptr);
  EXPECT_EQ(part.mesh->name, "Cube");
  EXPECT_EQ(part.mesh->positions.size(), TestGltf::kCorners);
  EXPECT_EQ(part.mesh->normals.size(), TestGltf::kCorners);
  ASSERT_EQ(part.mesh->indices.size(), TestGltf::kIndices);
  // The cube has sides of 1 centred on the origin, so its bounds are half a unit each way.
  ExpectNear(part.mesh->lo, Vector3(-0.5f));
  ExpectNear(part.mesh->hi, Vector3(0.5f));
  // Every triangle winds counter-clockwise seen from outside, along its corners' normal.
  for (std::size_t i = 0; i < part.mesh->indices.size(); i += 3) {
    const Vector3 a = part.mesh->positions[part.mesh->indices[i]];
    const Vector3 b = part.mesh->positions[part.mesh->indices[i + 1]];
    const Vector3 c = part.mesh->positions[part.mesh->indices[i + 2]];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise; a positive dot product with the corner's normal means that side is the
    // outside. A failure prints the triangle's number.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), part.mesh->normals[part.mesh->indices[i]]), 0.0f) << i / 3;
  }

  // Asserted because a part's material is an index into the model's materials, read next.
  ASSERT_EQ(part.material, 0);
  ASSERT_EQ(model.Materials().size(), 1u);
  const GltfModel::Material& paint = model.Materials()[0];
  EXPECT_EQ(paint.name, "Paint");
  EXPECT_NEAR(paint.baseColour.r, 0.8f, 1e-6f);
  EXPECT_NEAR(paint.baseColour.g, 0.2f, 1e-6f);
  EXPECT_NEAR(paint.baseColour.b, 0.1f, 1e-6f);
  EXPECT_NEAR(paint.baseColour.a, 1.0f, 1e-6f);
  EXPECT_NEAR(paint.roughness, 0.35f, 1e-6f);
  ExpectNear(paint.emissive, Vector3(0, 0.5f, 1));
}

TEST_F(GltfModelTest, TestModelReadsBackFromTextAndBinaryFiles) {
  TestGltf file;
  std::string error;
  std::optional<GltfModel> text = LoadText(file, file.Json(), &error);
  ASSERT_TRUE(text.has_value()) << error;
  EXPECT_EQ(text->Name(), "Cube");
  ExpectTestModel(*text);
  // Exactly one warning: the skipped line part is reported, and nothing else in the model may
  // cause one.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("1 mesh parts skipped"), std::string::npos) << lines_[0];

  WriteFile(folder_.File("Cube.glb"), file.Glb(file.Json("")));
  // The binary form must meet the same expectations as the text form.
  std::optional<GltfModel> binary = GltfModel::Load(folder_.File("Cube.glb"), &error);
  ASSERT_TRUE(binary.has_value()) << error;
  ExpectTestModel(*binary);
}

// Indices may be 8, 16 or 32 bits wide; all read as the same triangles.
TEST_F(GltfModelTest, IndicesOfEveryWidthReadAlike) {
  std::vector<std::uint32_t> expected;
  // The glTF component types for unsigned byte, unsigned short and unsigned int. All 24 corners
  // can be numbered even in a byte.
  for (int component : {5121, 5123, 5125}) {
    TestGltf file;
    file.indexComponent = component;
    // The buffer has to be filled again after the width changes, or its bytes would not match the
    // type the JSON declares.
    file.FillBuffer();
    std::string error;
    std::optional<GltfModel> model = LoadText(file, file.Json(), &error);
    ASSERT_TRUE(model.has_value()) << component << ": " << error;
    const std::vector<std::uint32_t>& indices = model->Meshes()[0][0].mesh->indices;
    // The first width read becomes the reference for the other two.
    if (expected.empty()) expected = indices;
    EXPECT_EQ(indices, expected) << component;
  }
  // Without this, three empty index lists would compare equal and the test would pass.
  EXPECT_EQ(expected.size(), TestGltf::kIndices);
}

// A node placed by a matrix gets the translation, rotation and scale the matrix is made of.
TEST_F(GltfModelTest, NodeMatrixBecomesItsPose) {
  TestGltf file;
  std::string json = file.Json();
  const std::string trs =
      "\"translation\":[0,1.5,0],\"rotation\":[0,0.7071068,0,0.7071068],\"scale\":[0.5,0.5,0.5]";
  // Column-major: a quarter turn about +Y, scaled by 0.5, moved up by 1.5.
  const std::string matrix = "\"matrix\":[0,0,-0.5,0, 0,0.5,0,0, 0.5,0,0,0, 0,1.5,0,1]";
  // Stops here if the text is not found, since replacing at npos would throw.
  ASSERT_NE(json.find(trs), std::string::npos);
  json.replace(json.find(trs), trs.size(), matrix);
  std::string error;
  std::optional<GltfModel> model = LoadText(file, json, &error);
  ASSERT_TRUE(model.has_value()) << error;
  // The matrix must split into the same pose the separate fields gave: up 1.5, scale 0.5 and the
  // quarter turn that takes +X to -Z.
  ExpectTestModel(*model);
}

// A file from outside the game must never be read past its data: each broken file is refused
// with a reason, and nothing of it is kept.
TEST_F(GltfModelTest, MalformedFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    // Receives both the buffer and the JSON, so a case can damage either one or make them
    // disagree.
    std::function<void(TestGltf&, std::string&)> damage;
    const char* reason;  // part of the error
  };
  // Changes the first match only. If the text is missing, the assertion records a failure and
  // returns from this lambda alone, leaving the JSON unchanged.
  auto replace = [](std::string& json, const std::string& from, const std::string& to) {
    const std::size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    json.replace(at, from.size(), to);
  };
  // The expected reason ties each case to the check that should catch it. The index count, for
  // example, is tried at three sizes: 4000000000 and the largest unsigned 64-bit number must fail
  // on the limit, while 1000000 passes the limit and must be caught against the length of its
  // view.
  const Case cases[] = {
      {"truncated buffer file", [](TestGltf& f, std::string&) { f.bin.resize(f.bin.size() / 2); }, "size mismatch"},
      {"index past the corners", [](TestGltf& f, std::string&) { f.SetIndex(7, 24); }, "past the 24 vertices"},
      {"accessor past its view",
       [&](TestGltf&, std::string& j) {
         // Twelve bytes is one position of three floats. The 24 positions fill 24 * 12 = 288
         // bytes, so starting at 12 they would end at 300, one element past the view.
         replace(j, "{\"bufferView\":0,\"componentType\":5126,\"count\":24",
                 "{\"bufferView\":0,\"byteOffset\":12,\"componentType\":5126,\"count\":24");
       },
       "runs past the end of its view"},
      {"accessor starting past its view",
       [&](TestGltf&, std::string& j) {
         // An offset beyond the view needs a check of its own: subtracting it from an unsigned
         // length would wrap round to a huge remainder.
         replace(j, "{\"bufferView\":2,", "{\"bufferView\":2,\"byteOffset\":4000000000,");
       },
       "starts past the end of its view"},
      {"view past its buffer",
       [&](TestGltf& f, std::string& j) {
         // Only the view grows, by 4096 bytes; the accessor in it still fits, so the view has to
         // be compared with the buffer itself.
         replace(j, "\"byteLength\":" + std::to_string(f.indexBytes) + "}",
                 "\"byteLength\":" + std::to_string(f.indexBytes + 4096) + "}");
       },
       "past the end of its buffer"},
      {"huge count",
       [&](TestGltf&, std::string& j) { replace(j, "\"count\":36", "\"count\":4000000000"); }, "over the limit"},
      {"largest count", [&](TestGltf&, std::string& j) { replace(j, "\"count\":36", "\"count\":18446744073709551615"); },
       "over the limit"},
      {"count past its view", [&](TestGltf&, std::string& j) { replace(j, "\"count\":36", "\"count\":1000000"); },
       "runs past the end of its view"},
      {"overlapping elements",
       [&](TestGltf& f, std::string& j) {
         // A stride of 4 would start each 12-byte position inside the one before it.
         replace(j, "\"byteLength\":" + std::to_string(f.positionBytes) + "}",
                 "\"byteLength\":" + std::to_string(f.positionBytes) + ",\"byteStride\":4}");
       },
       "stride below element size"},
      {"positions not finite",
       [](TestGltf& f, std::string&) { f.SetPositionX(3, std::numeric_limits<float>::quiet_NaN()); },
       "not a finite number"},
      {"translation beyond float range",
       [&](TestGltf&, std::string& j) { replace(j, "\"translation\":[0,1,0]", "\"translation\":[0,1e300,0]"); },
       "not finite"},
      {"missing index accessor", [&](TestGltf&, std::string& j) { replace(j, "\"indices\":2", "\"indices\":9"); },
       "accessor out of bounds"},
      {"missing material", [&](TestGltf&, std::string& j) { replace(j, "\"material\":0", "\"material\":3"); },
       "missing material"},
      {"missing mesh", [&](TestGltf&, std::string& j) { replace(j, "\"mesh\":0,\"translation\":[0,1,0]", "\"mesh\":7,\"translation\":[0,1,0]"); },
       "missing mesh"},
      {"missing child", [&](TestGltf&, std::string& j) { replace(j, "\"children\":[1]", "\"children\":[5]"); },
       "missing child"},
      {"node its own child", [&](TestGltf&, std::string& j) { replace(j, "\"children\":[1]", "\"children\":[0]"); },
       "its own child"},
      {"loop below the scene",
       [&](TestGltf&, std::string& j) {
         // Body already lists Head, so this closes a loop between the two. Emptying the scene's
         // node list leaves no top node leading to it, so a walk down from the scene alone would
         // miss it.
         replace(j, "{\"name\":\"Head\",", "{\"name\":\"Head\",\"children\":[0],");
         replace(j, "\"scenes\":[{\"nodes\":[0]}]", "\"scenes\":[{\"nodes\":[]}]");
       },
       "loop"},
      {"top node that is also a child", [&](TestGltf&, std::string& j) { replace(j, "{\"nodes\":[0]}", "{\"nodes\":[0,1]}"); },
       "both a top node and a child"},
      {"sparse accessor",
       [&](TestGltf&, std::string& j) {
         // The accessor keeps its ordinary view and count, so the sparse block is the only thing
         // to object to.
         replace(j, "\"count\":36,\"type\":\"SCALAR\"}",
                 "\"count\":36,\"type\":\"SCALAR\",\"sparse\":{\"count\":1,\"indices\":{\"bufferView\":2,"
                 "\"componentType\":5123},\"values\":{\"bufferView\":2}}}");
       },
       "sparse"},
      {"buffer outside the model's folder",
       [&](TestGltf&, std::string& j) { replace(j, "\"uri\":\"cube.bin\"", "\"uri\":\"../cube.bin\""); },
       "File not found"},
      {"buffer at an absolute path",
       [&](TestGltf&, std::string& j) {
         // LoadText puts a copy of the buffer at this very path, so the refusal cannot come from
         // the file being absent.
         replace(j, "\"uri\":\"cube.bin\"", "\"uri\":\"" + folder_.File("cube.bin") + "\"");
       },
       "File not found"},
      {"deeply nested extras",
       [&](TestGltf&, std::string& j) {
         // The brackets balance, so the JSON is well formed and only its depth is wrong. A parser
         // that recurses per level could run out of stack at 200000 levels; the limit has to stop
         // it at 64.
         replace(j, "\"version\":\"2.0\"}",
                 "\"version\":\"2.0\",\"extras\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
       },
       "nests deeper than 64"},
      {"not a glTF file", [](TestGltf&, std::string& j) { j = "hello, this is not a model"; }, "not a valid glTF"},
      {"JSON that is not a glTF", [](TestGltf&, std::string& j) { j = "[1,2,3]"; }, "not a valid glTF"},
      {"empty file", [](TestGltf&, std::string& j) { j.clear(); }, "too short"},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that no damage carries over to the next.
    TestGltf file;
    std::string json = file.Json();
    c.damage(file, json);
    std::string error;
    std::optional<GltfModel> model = LoadText(file, json, &error);
    EXPECT_FALSE(model.has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // Matches part of the message, so a file refused for some other reason still fails the test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// The binary container's own table is checked before anything in it is read.
TEST_F(GltfModelTest, MalformedBinaryFilesAreRefused) {
  TestGltf file;
  const std::vector<std::uint8_t> good = file.Glb(file.Json(""));
  // Overwrites four bytes in little-endian order, as the container stores its numbers: 0x7FFFFFF0
  // becomes F0 FF FF 7F. The caller must keep at + 3 inside the bytes.
  auto setU32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
  };
  // Offset of the buffer chunk's length field: a 12-byte file header, the 8-byte header of the
  // JSON chunk, then the JSON padded to a multiple of 4. A text of 101 bytes, for example, takes
  // (101 + 3) / 4 * 4 = 104.
  const std::size_t binChunk = 20 + (file.Json("").size() + 3) / 4 * 4;
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // The fixed offsets are fields of the container: 4 is the version, 8 the total length and 12 the
  // length of the JSON chunk. Cutting to 16 bytes leaves that last length but not the chunk type
  // after it.
  const Case cases[] = {
      {"cut after the header", [](std::vector<std::uint8_t>& b) { b.resize(16); }},
      {"cut inside the buffer", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 64); }},
      {"length larger than the file", [&](std::vector<std::uint8_t>& b) { setU32(b, 8, 0xFFFFFFF0u); }},
      {"JSON chunk past the end", [&](std::vector<std::uint8_t>& b) { setU32(b, 12, 0x7FFFFFF0u); }},
      {"buffer chunk past the end", [&](std::vector<std::uint8_t>& b) { setU32(b, binChunk, 0x7FFFFFF0u); }},
      {"buffer chunk shorter than the buffer", [&](std::vector<std::uint8_t>& b) {
         // The chunk length, the total length and the real size are changed together: 8 bytes of
         // chunk header plus 8 of data make binChunk + 16. The container then agrees with itself,
         // and only the buffer length declared in the JSON is too large for it.
         setU32(b, binChunk, 8);
         setU32(b, 8, static_cast<std::uint32_t>(binChunk + 16));
         b.resize(binChunk + 16);
       }},
      {"unknown version", [&](std::vector<std::uint8_t>& b) { setU32(b, 4, 1); }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(GltfModel::LoadFromMemory(bytes, folder_.Path(), "Cube", &error).has_value()) << c.what;
    // These cases only require some reason, not a particular wording.
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_TRUE(GltfModel::LoadFromMemory(good, folder_.Path(), "Cube", &error).has_value()) << error;
}

// Limits refuse a file that asks for more than a model may have, before building anything.
TEST_F(GltfModelTest, FilesOverALimitAreRefused) {
  TestGltf file;
  struct Case {
    const char* what;
    GltfLimits limits;
  };
  // Reset to the defaults before each case, so each one tightens a single limit.
  GltfLimits small;
  std::vector<Case> cases;
  small.maxFileBytes = 256;
  cases.push_back({"file bytes", small});
  small = GltfLimits();
  // One byte less than the JSON and its buffer together, so the two files must be added up to
  // exceed it.
  small.maxTotalBytes = file.Json().size() + file.bin.size() - 1;
  cases.push_back({"all files together", small});
  small = GltfLimits();
  // One below what the model has, as with the indices, so an off-by-one in the comparison would
  // let it through.
  small.maxVertices = TestGltf::kCorners - 1;
  cases.push_back({"vertices", small});
  small = GltfLimits();
  small.maxIndices = TestGltf::kIndices - 1;
  cases.push_back({"indices", small});
  small = GltfLimits();
  // The model has two nodes.
  small.maxNodes = 1;
  cases.push_back({"nodes", small});
  small = GltfLimits();
  // Head hangs below Body, which makes the tree two levels deep.
  small.maxDepth = 1;
  cases.push_back({"depth", small});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadText(file, file.Json(), &error, c.limits).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  // The same file loads under the default limits.
  EXPECT_TRUE(LoadText(file, file.Json(), &error).has_value()) << error;
}

TEST_F(GltfModelTest, MissingFileAndFolderAreErrors) {
  std::string error;
  EXPECT_FALSE(GltfModel::Load(folder_.File("absent.gltf"), &error).has_value());
  EXPECT_NE(error.find("cannot read model"), std::string::npos) << error;
  // Cleared so that the message from the first load cannot satisfy the check on the second.
  error.clear();
  // The path exists but is a folder, which must give its own message and not be read as a file.
  EXPECT_FALSE(GltfModel::Load(folder_.Path(), &error).has_value());
  EXPECT_NE(error.find("not a readable file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
