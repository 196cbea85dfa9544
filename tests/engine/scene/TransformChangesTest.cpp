#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/TransformChanges.h"
#include "engine/scene/World.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (const Transform* t : list) out.push_back(t->Owner().Name());
  return out;
}

// A parent with a watched child, a watched root and an unwatched one among many others.
struct Watched {
  TestContext ctx;
  TransformChanges changes;
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  SceneObject* root = nullptr;
  SceneObject* other = nullptr;
  Watched() {
    ctx.LoadScene([&](Scene& s) {
      for (int i = 0; i < 20; ++i) s.CreateObject("prop");
      parent = &s.CreateObject("parent");
      child = &s.CreateObject("child", &parent->GetTransform());
      root = &s.CreateObject("root");
      other = &s.CreateObject("other");
    });
    child->GetTransform().Watch(changes);
    root->GetTransform().Watch(changes);
  }
  ~Watched() {
    if (Alive(child)) child->GetTransform().Unwatch();
    if (Alive(root)) root->GetTransform().Unwatch();
  }
};

TEST(TransformChanges, ListsEachWatchedTransformOnceForWhatMovedItOrItsLayer) {
  Watched w;
  EXPECT_TRUE(w.changes.Take().empty());

  // An unwatched object's move lists nothing; the parent's moves move the watched child, which
  // is listed once however often it moved.
  w.other->GetTransform().SetPosition(Vector3(1, 0, 0));
  w.parent->GetTransform().SetPosition(Vector3(0, 1, 0));
  w.parent->GetTransform().Rotate(Vector3(0, 90, 0));
  w.root->GetTransform().SetLocalScale(Vector3(2));
  w.child->GetTransform().SetLocalPosition(Vector3(0, 0, 1));
  EXPECT_EQ(Names(w.changes.Take()), (std::vector<std::string>{"child", "root"}));
  EXPECT_TRUE(w.changes.Take().empty());

  // A layer change lists it without a move; setting the same layer again does not.
  w.root->SetLayer(5);
  EXPECT_EQ(Names(w.changes.Take()), std::vector<std::string>{"root"});
  w.root->SetLayer(5);
  EXPECT_TRUE(w.changes.Take().empty());

  // Reparenting moves the world pose.
  w.root->GetTransform().SetParent(&w.other->GetTransform());
  EXPECT_EQ(Names(w.changes.Take()), std::vector<std::string>{"root"});
}

TEST(TransformChanges, WatchesAreCountedAndAGoneTransformLeavesTheList) {
  Watched w;
  Transform& root = w.root->GetTransform();
  root.Watch(w.changes);  // a second mirrored part of the same object
  root.Unwatch();
  root.SetPosition(Vector3(3, 0, 0));
  EXPECT_EQ(w.changes.Size(), 1u);  // still watched once
  root.Unwatch();
  EXPECT_EQ(w.changes.Size(), 0u);  // the last watch took it off the list
  root.SetPosition(Vector3(4, 0, 0));
  EXPECT_EQ(w.changes.Size(), 0u);
  root.Watch(w.changes);

  // Destroyed while listed: the list must not hand out the dead transform.
  w.child->GetTransform().SetPosition(Vector3(0, 5, 0));
  w.root->GetTransform().SetPosition(Vector3(5, 0, 0));
  ASSERT_EQ(w.changes.Size(), 2u);
  Destroy(w.parent);
  w.ctx.StepFrames(1);
  w.child = nullptr;
  w.parent = nullptr;
  EXPECT_EQ(Names(w.changes.Take()), std::vector<std::string>{"root"});
}

}  // namespace
