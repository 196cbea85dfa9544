/*
 * Loads a small hand-written glTF model from a temporary folder, builds it into a scene, and
 * checks the resulting tree, meshes, materials and bounds. Each test takes its text from TestGltf,
 * writes it with its buffer through the fixture's Write, parses it with GltfModel::Load, and hands
 * the model to ModelImport::Instantiate inside a LoadScene callback. The expected numbers follow
 * from the text in TestGltf::Json, so a change there has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/GltfModel.h"
#include "engine/assets/ModelImport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/TestGltf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace engine {
namespace {

using assets_tests::TestGltf;
using assets_tests::WriteFile;
using testing_support::TestContext;

// Searches direct children only and returns the first match, or null when none has the name, so
// callers assert the result before following it.
Transform* Child(Transform& parent, const std::string& name) {
  for (Transform* child : parent.Children()) {
    if (child->Owner().Name() == name) return child;
  }
  return nullptr;
}

// The tolerance leaves room for expected colours rounded to three decimals.
void ExpectNear(const Vector4& a, const Vector4& b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 2e-3f) << i;
}

struct ModelImportTest : ::testing::Test {
  TestContext ctx;
  store_tests::TempFolder data;
  TestGltf file;

  // The buffer goes beside the text because the text's uri is the bare name "cube.bin". Returns
  // the folder, not the file's path, so callers append the name again.
  std::string Write(const std::string& name, const std::string& json) {
    const std::string models = data.File("models");
    std::filesystem::create_directories(models);
    WriteFile(models + "/cube.bin", file.bin);
    WriteFile(models + "/" + name, json);
    return models;
  }
};

// The model's nodes become objects in the same tree, placed as in the file, drawing its mesh
// (one copy shared by both nodes) in its material's colours.
TEST_F(ModelImportTest, NodesBecomeObjectsDrawingTheMeshInTheMaterialsColours) {
  const std::string models = Write("Cube.gltf", file.Json());
  std::string error;
  const std::optional<GltfModel> model = GltfModel::Load(models + "/Cube.gltf", &error);
  ASSERT_TRUE(model.has_value()) << error;

  SceneObject* root = nullptr;
  ctx.LoadScene([&](Scene& s) { root = &ModelImport::Instantiate(*model, s); });
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Cube");
  ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
  Transform* body = Child(root->GetTransform(), "Body");
  ASSERT_NE(body, nullptr);
  Transform* head = Child(*body, "Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->ChildCount(), 0u);
  EXPECT_EQ(body->LocalPosition(), Vector3(0, 1, 0));
  // Head's 1.5 is relative to Body, which sits at 1 without scale or turn: 1 + 1.5 = 2.5 in the
  // world.
  EXPECT_NEAR(head->Position().y, 2.5f, 1e-5f);
  EXPECT_EQ(head->LocalScale(), Vector3(0.5f));

  auto* bodyRenderer = body->Owner().GetComponent<MeshRenderer>();
  auto* headRenderer = head->Owner().GetComponent<MeshRenderer>();
  ASSERT_NE(bodyRenderer, nullptr);
  ASSERT_NE(headRenderer, nullptr);
  ASSERT_NE(bodyRenderer->meshData, nullptr);
  EXPECT_EQ(bodyRenderer->meshData, headRenderer->meshData);
  EXPECT_EQ(bodyRenderer->meshData->indices.size(), TestGltf::kIndices);
  EXPECT_EQ(bodyRenderer->SharedMaterial(), headRenderer->SharedMaterial());

  // Linear 0.8, 0.2, 0.1 from the file are 0.906, 0.485, 0.349 on screen.
  const Material& paint = *bodyRenderer->SharedMaterial();
  EXPECT_EQ(paint.Name(), "Paint");
  ExpectNear(paint.Color(), Vector4(0.906f, 0.485f, 0.349f, 1.0f));
  EXPECT_NEAR(paint.GetFloat("_Roughness"), 0.35f, 1e-6f);
  ExpectNear(paint.GetColor("_EmissionColor"), Vector4(0.0f, 0.735f, 1.0f, 1.0f));
  // Bounds follow the mesh, not a built-in shape: the head is a 0.5 m cube turned about +Y.
  const Bounds bounds = headRenderer->GetBounds();
  // The mesh reaches 0.5 from its centre and Head's scale halves that to 0.25; the quarter turn
  // about Y swaps x and z, which are equal for a cube.
  EXPECT_NEAR(bounds.extents.x, 0.25f, 1e-4f);
  EXPECT_NEAR(bounds.extents.y, 0.25f, 1e-4f);
}

// A mesh of several parts puts each part on a child of its node; a part without a material
// gets glTF's default one (white and fully rough).
TEST_F(ModelImportTest, PartsOfOneMeshGetAChildEach) {
  std::string json = file.Json();
  const std::string lines = "{\"attributes\":{\"POSITION\":0},\"mode\":1}";
  // Reuses index accessor 2 and leaves out the mode, which in glTF means triangles, so the skipped
  // line part becomes a second drawable one.
  const std::string second = "{\"attributes\":{\"POSITION\":0},\"indices\":2}";
  // The line part is matched as exact text and must equal what Json writes; on a miss, replace
  // would throw for npos.
  ASSERT_NE(json.find(lines), std::string::npos);
  json.replace(json.find(lines), lines.size(), second);
  const std::string models = Write("Cube.gltf", json);
  std::string error;
  const std::optional<GltfModel> model = GltfModel::Load(models + "/Cube.gltf", &error);
  ASSERT_TRUE(model.has_value()) << error;

  SceneObject* root = nullptr;
  ctx.LoadScene([&](Scene& s) { root = &ModelImport::Instantiate(*model, s); });
  Transform* body = Child(root->GetTransform(), "Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Owner().GetComponent<MeshRenderer>(), nullptr);
  Transform* first = Child(*body, "Body part 0");
  Transform* other = Child(*body, "Body part 1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  // Part children sit beside the node's own children, so Head must still be found here.
  EXPECT_NE(Child(*body, "Head"), nullptr);
  EXPECT_EQ(first->Owner().GetComponent<MeshRenderer>()->SharedMaterial()->Name(), "Paint");
  const Material& plain = *other->Owner().GetComponent<MeshRenderer>()->SharedMaterial();
  EXPECT_EQ(plain.Color(), Vector4(1.0f));
  EXPECT_EQ(plain.GetFloat("_Roughness"), 1.0f);
}

}  // namespace
}  // namespace engine
