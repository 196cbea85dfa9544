#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ModelLibrary.h"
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

struct ModelLibraryTest : ::testing::Test {
  TestContext ctx;
  store_tests::TempFolder data;
  TestGltf file;
  std::string models = data.File("models");

  void SetUp() override {
    std::filesystem::create_directories(models);
    WriteFile(models + "/cube.bin", file.bin);
    WriteFile(models + "/Robot.gltf", file.Json());
    WriteFile(models + "/Truck.gltf", "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"mesh\":4}]}");
  }
};

// The artist's file fills the object the built-in model would, its top nodes directly under
// it; a broken file or none leaves the object empty, so the caller builds its own.
TEST_F(ModelLibraryTest, FilesStandInByNameOrLeaveTheBuiltInModel) {
  ModelLibrary library(models);
  SceneObject* robot = nullptr;
  SceneObject* truck = nullptr;
  SceneObject* car = nullptr;
  bool built[3] = {};
  ctx.LoadScene([&](Scene& s) {
    robot = &s.CreateObject("Robot");
    truck = &s.CreateObject("Truck");
    car = &s.CreateObject("Car");
    built[0] = library.BuildInto("Robot", *robot);
    built[1] = library.BuildInto("Truck", *truck);
    built[2] = library.BuildInto("Car", *car);
  });
  EXPECT_TRUE(built[0]);
  ASSERT_EQ(robot->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(robot->GetTransform().GetChild(0).Owner().Name(), "Body");
  EXPECT_FALSE(built[1]);
  EXPECT_FALSE(built[2]);
  EXPECT_EQ(truck->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(car->GetTransform().ChildCount(), 0u);
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_NE(ctx.Errors()[0].find("Truck.gltf"), std::string::npos) << ctx.Errors()[0];
  EXPECT_NE(ctx.Errors()[0].find("missing mesh"), std::string::npos) << ctx.Errors()[0];
}

// Spawning a model again reads no file: copies share the first copy's meshes, and a broken
// file is reported once however often it is asked for.
TEST_F(ModelLibraryTest, EachFileIsReadOnce) {
  ModelLibrary library(models);
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  ctx.LoadScene([&](Scene& s) {
    first = &s.CreateObject("Robot");
    ASSERT_TRUE(library.BuildInto("Robot", *first));
    std::filesystem::remove(models + "/Robot.gltf");
    second = &s.CreateObject("Robot");
    ASSERT_TRUE(library.BuildInto("Robot", *second));
    SceneObject& truck = s.CreateObject("Truck");
    EXPECT_FALSE(library.BuildInto("Truck", truck));
    EXPECT_FALSE(library.BuildInto("Truck", truck));
  });
  auto* a = first->GetComponentInChildren<MeshRenderer>();
  auto* b = second->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->meshData, b->meshData);
  // Each copy has its own materials, so tinting one robot leaves the other as it was.
  EXPECT_NE(a->SharedMaterial(), b->SharedMaterial());
  EXPECT_EQ(ctx.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine
