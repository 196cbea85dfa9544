#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/models/ArtistModels.h"
#include "content/models/ModelKit.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/JointRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PowersHandler.h"
#include "tests/engine/assets/TestGltf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

using content::ArtistModels;
using content::ModelKit;
using content::PlayerForms;

// The test cube model with its nodes replaced: "ArtistTag" at the top, one cube node below it
// for each name given.
std::string ModelWithParts(const assets_tests::TestGltf& file, const std::vector<std::string>& parts) {
  std::string json = file.Json();
  const std::size_t from = json.find("\"nodes\":[{");  // the node list, not the scene's
  const std::size_t to = json.find("],\"meshes\"");
  std::string nodes = "\"nodes\":[{\"name\":\"ArtistTag\",\"mesh\":0,\"children\":[";
  for (std::size_t i = 0; i < parts.size(); ++i) nodes += (i > 0 ? "," : "") + std::to_string(i + 1);
  nodes += "]}";
  for (const std::string& p : parts) nodes += ",{\"name\":\"" + p + "\",\"mesh\":0,\"translation\":[0,1,0]}";
  return json.replace(from, to - from, nodes);
}

struct ArtistModelsTest : ::testing::Test {
  testing_support::TestContext ctx;
  store_tests::TempFolder data;
  assets_tests::TestGltf file;
  std::string models = data.File("models");
  engine::Scene* scene = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(models);
    assets_tests::WriteFile(models + "/cube.bin", file.bin);
    ArtistModels::UseFolder(models);
    scene = &ctx.LoadScene([](engine::Scene&) {});
  }
  void TearDown() override { ArtistModels::UseFolder(""); }
  engine::SceneObject& Holder() { return scene->CreateObject("Holder"); }
};

// A complete file replaces the parts built in code; the rig and the game's lookups find the
// file's nodes; the forms' own gameplay objects stay.
TEST_F(ArtistModelsTest, ACompleteFileStandsInAndTheRigAndGunsUseItsNodes) {
  const std::vector<std::string> robotParts = {"Body", "Head", "Pelvis", "ArmLeft", "ArmRight", "HipLeft",
                                               "HipRight", "ElbowLeft", "ElbowRight", "KneeLeft", "KneeRight",
                                               "AnkleLeft", "AnkleRight", "MiniGunLeft", "MiniGunRight"};
  assets_tests::WriteFile(models + "/Robot1.gltf", ModelWithParts(file, robotParts));
  engine::SceneObject& robot = PlayerForms::Robot(Holder(), "Robot1", engine::Vector4(1.0f));
  ASSERT_NE(ModelKit::FindPart(robot, "ArtistTag"), nullptr) << (ctx.Errors().empty() ? "" : ctx.Errors()[0]);
  EXPECT_EQ(ModelKit::FindPart(robot, "ChestPlate"), nullptr) << "the built-in parts left the model";
  auto* rig = robot.GetComponent<engine::JointRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->Joint("KneeLeft"), ModelKit::FindPart(robot, "KneeLeft"));
  auto* powers = robot.GetComponent<game::PowersHandler>();
  EXPECT_EQ(powers->playerMiniGunLeft.Get(), ModelKit::FindPart(robot, "MiniGunLeft"));
  EXPECT_NE(ModelKit::FindPart(robot, "MiniGunLeft")->GetComponent<engine::MeshRenderer>(), nullptr);
  ctx.StepFrames(3);  // the replaced parts go at the frame's end; the rig keeps animating the file's
  EXPECT_EQ(ModelKit::FindPart(robot, "ChestPlate"), nullptr);
  EXPECT_TRUE(ctx.Errors().empty());
}

// A file without a part the game needs is refused once, with a line, and the model is the
// built-in one; no file at all is no line.
TEST_F(ArtistModelsTest, AnIncompleteFileIsRefusedOnceAndTheBuiltInModelStays) {
  assets_tests::WriteFile(models + "/Dino.gltf", ModelWithParts(file, {"Body", "Neck"}));
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& dino = PlayerForms::Dino(Holder(), engine::Vector4(1.0f));
    EXPECT_EQ(ModelKit::FindPart(dino, "ArtistTag"), nullptr);
    EXPECT_NE(ModelKit::FindPart(dino, "Tail2"), nullptr);
  }
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_NE(ctx.Errors()[0].find("Dino"), std::string::npos);
  engine::SceneObject& dragon = PlayerForms::Dragon(Holder(), engine::Vector4(1.0f));
  EXPECT_NE(ModelKit::FindPart(dragon, "WingTipLeft"), nullptr);
  EXPECT_EQ(ctx.Errors().size(), 1u);
}

}  // namespace
