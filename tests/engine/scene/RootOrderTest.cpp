/*
 * Follows the order of a scene's root objects through moves, reparenting, destruction and
 * creation. After each change the roots are written out as one string of single-letter names,
 * which makes a wrong order easy to read in a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {
// Joins the root names in order and, on the way, checks that each root's own sibling index equals
// its place in the list. A mismatch is reported without stopping the walk.
std::string RootsOf(const Scene& scene) {
  std::string out;
  for (std::size_t i = 0; i < scene.Roots().size(); ++i) {
    const SceneObject* o = scene.Roots()[i];
    EXPECT_EQ(o->GetTransform().SiblingIndex(), i) << o->Name();
    out += o->Name();
  }
  return out;
}
}  // namespace

// Roots keep their places through moves, reparenting and destruction, and the sibling index
// each reports is its place.
TEST(RootOrder, SiblingIndicesFollowEveryChangeOfTheRoots) {
  TestContext ctx;
  Scene& scene = ctx.LoadScene([](Scene& s) {
    for (const char* name : {"a", "b", "c", "d"}) s.CreateObject(name);
  });
  EXPECT_EQ(RootsOf(scene), "abcd");
  FindObject("d")->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(RootsOf(scene), "dabc");
  // An index past the end is clamped, so 99 means the last place.
  FindObject("a")->GetTransform().SetSiblingIndex(99);
  EXPECT_EQ(RootsOf(scene), "dbca");
  SceneObject* b = FindObject("b");
  b->GetTransform().SetParent(&FindObject("c")->GetTransform(), true);
  EXPECT_EQ(RootsOf(scene), "dca");
  // Its index now counts among the children of "c", where it is the only one.
  EXPECT_EQ(b->GetTransform().SiblingIndex(), 0u);
  // A root that returns goes to the end, not to its former place.
  b->GetTransform().SetParent(nullptr, true);
  EXPECT_EQ(RootsOf(scene), "dcab");
  Destroy(FindObject("c"));
  ctx.StepFrames(1);
  EXPECT_EQ(RootsOf(scene), "dab");
  CreateObject("e");
  EXPECT_EQ(RootsOf(scene), "dabe");
  // The comparison follows current places, not names or age: in "dabe", "a" comes before "e" but
  // "b" comes after "d".
  EXPECT_TRUE(HierarchyOrder::Less(*FindObject("a"), *FindObject("e")));
  EXPECT_FALSE(HierarchyOrder::Less(*FindObject("b"), *FindObject("d")));
}
