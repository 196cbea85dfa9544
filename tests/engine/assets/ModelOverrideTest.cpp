#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ModelOverride.h"
#include "tests/engine/assets/TestGltf.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using assets_tests::WriteFile;

TEST(ModelOverride, FindsTheArtistsFileBinaryFirst) {
  store_tests::TempFolder data;
  const std::string models = data.File("models");
  std::filesystem::create_directories(models);
  const std::string folder = models + "/";
  EXPECT_FALSE(ModelOverride("Robot", models).has_value());

  WriteFile(folder + "Robot.gltf", "{}");
  EXPECT_EQ(ModelOverride("Robot", models), folder + "Robot.gltf");
  WriteFile(folder + "Robot.glb", "glTF");
  EXPECT_EQ(ModelOverride("Robot", models), folder + "Robot.glb");
  // Names are matched exactly, spaces and all.
  EXPECT_FALSE(ModelOverride("robot", models).has_value());
  WriteFile(folder + "Flying Car.gltf", "{}");
  EXPECT_EQ(ModelOverride("Flying Car", models), folder + "Flying Car.gltf");
  // A folder of that name is no model.
  std::filesystem::create_directories(folder + "Truck.glb");
  EXPECT_FALSE(ModelOverride("Truck", models).has_value());
}

// The name comes from the game's tables, but a name that could lead out of the folder is never
// looked up, even when the file it leads to exists.
TEST(ModelOverride, NamesThatLeaveTheFolderAreNotLookedUp) {
  store_tests::TempFolder data;
  const std::string models = data.File("models");
  std::filesystem::create_directories(models + "/inner");
  WriteFile(data.File("Escape.glb"), "glTF");
  WriteFile(models + "/inner/Deep.glb", "glTF");
  WriteFile(models + "/.glb", "glTF");
  for (const char* name : {"../Escape", "inner/Deep", "", ".", "Robot\n", "Robot.glb"}) {
    EXPECT_FALSE(ModelOverride(name, models).has_value()) << name;
  }
  EXPECT_FALSE(ModelOverride(std::string(200, 'a'), models).has_value());
  EXPECT_FALSE(ModelOverride("Robot", "").has_value());
}

}  // namespace
}  // namespace engine
