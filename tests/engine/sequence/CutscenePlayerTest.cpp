/*
 * Drives a CutscenePlayer through simulated time and checks what its tracks do to scene objects,
 * captions and the stop event. The fixture builds one scene for its tests; the tracks act on the
 * objects in it, while two callbacks write into captions, stops and stoppedAt. No test has to call
 * Play first, as the player is already running when the test body begins. The last test queries
 * two tracks directly, without a player or a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/sequence/ActivationTrack.h"
#include "engine/sequence/CutscenePlayer.h"
#include "engine/sequence/TextTrack.h"
#include "engine/sequence/TransformTrack.h"
#include "engine/time/Time.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// A four-second cutscene: a camera flies from one spot to another looking at the origin, a
// prop shows from 1 s to 3 s, the HUD hides throughout, and two captions follow each other.
class CutscenePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      camera = &s.CreateObject("Camera");
      prop = &s.CreateObject("Prop");
      prop->SetActive(false);
      hud = &s.CreateObject("Hud");
      player = &s.CreateObject("Director").AddComponent<CutscenePlayer>();
      player->AddTrack<TransformTrack>(camera)
          .Add(TransformTrack::Looking(0.0, {0, 10, -20}, {0, 0, 0}))
          .Add(TransformTrack::Looking(4.0, {20, 10, 0}, {0, 0, 0}));
      player->AddTrack<ActivationTrack>(prop, 1.0, 3.0);
      // The final false turns the track round: the HUD is off inside the interval and on again
      // after it.
      player->AddTrack<ActivationTrack>(hud, 0.0, 4.0, false);
      player->AddTrack<TextTrack>([this](const std::string& text) { captions.push_back(text); })
          .Add(0.5, 2.0, "They came at dawn.")
          .Add(2.0, 3.5, "Stop them.");
      player->stopped.Subscribe([this](CutscenePlayer& p) {
        ++stops;
        stoppedAt = p.Time();
      });
    });
  }
  // The scale is set through a static call rather than on ctx, so it is put back to 1 whatever a
  // test left it at.
  void TearDown() override { Time::SetTimeScale(1.0f); }

  Vector3 CameraAt() const { return camera->GetTransform().Position(); }

  TestContext ctx;
  SceneObject* camera = nullptr;
  SceneObject* prop = nullptr;
  SceneObject* hud = nullptr;
  CutscenePlayer* player = nullptr;
  std::vector<std::string> captions;
  int stops = 0;
  // No stop can happen at -1, so a stop that was never reported cannot pass for one.
  double stoppedAt = -1.0;
};

}  // namespace

TEST_F(CutscenePlayerTest, PlaysItsTracksOnTheClockAndEndsOnceWithTheLongest) {
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Duration(), 4.0);
  // The first pose shows from the start, before any frame has passed.
  EXPECT_NEAR(glm::length(CameraAt() - Vector3(0, 10, -20)), 0.0f, 1e-4f);
  EXPECT_FALSE(hud->IsActiveSelf());

  ctx.Simulate(1.5);
  EXPECT_TRUE(prop->IsActiveSelf());
  // The empty entry is the state before 0.5 s. Captions arrive on a change only, so 1.5 s of
  // frames give two entries and not one per frame.
  EXPECT_EQ(captions, (std::vector<std::string>{"", "They came at dawn."}));
  const Vector3 along = CameraAt();
  EXPECT_GT(along.x, 0.5f);
  EXPECT_LT(along.x, 20.0f);
  // Still looking at the origin on the way.
  const Vector3 toOrigin = glm::normalize(-along);
  // The dot product of unit vectors is the cosine of their angle, so 0.9 allows about 25 degrees
  // of drift between the two keyed poses.
  EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toOrigin), 0.9f);

  ctx.Simulate(1.8);  // 3.3 s
  EXPECT_FALSE(prop->IsActiveSelf());
  EXPECT_EQ(captions.back(), "Stop them.");
  EXPECT_EQ(stops, 0);

  ctx.Simulate(0.8);  // past 4 s
  EXPECT_EQ(stops, 1);
  // The clock has run 1.5 + 1.8 + 0.8 = 4.1 s, yet subscribers must see exactly 4.0: the time is
  // held to the duration before the event goes out.
  EXPECT_DOUBLE_EQ(stoppedAt, 4.0);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->WasSkipped());
  EXPECT_NEAR(glm::length(CameraAt() - Vector3(20, 10, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(captions.back(), "");
  EXPECT_TRUE(hud->IsActiveSelf()) << "the HUD is back";
  ctx.Simulate(2.0);
  EXPECT_EQ(stops, 1) << "the end comes once";
}

TEST_F(CutscenePlayerTest, SkipJumpsToTheEndAndStopsOnceWhenPressedTwice) {
  ctx.Simulate(1.5);
  ASSERT_TRUE(prop->IsActiveSelf());
  // Skip does its work before it returns. No frame runs between it and the checks, so the final
  // poses, the cleared caption and the event are all due at once.
  player->Skip();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(player->WasSkipped());
  EXPECT_DOUBLE_EQ(stoppedAt, 4.0);
  EXPECT_NEAR(glm::length(CameraAt() - Vector3(20, 10, 0)), 0.0f, 1e-4f);
  EXPECT_FALSE(prop->IsActiveSelf());
  EXPECT_TRUE(hud->IsActiveSelf());
  EXPECT_EQ(captions.back(), "");
  player->Skip();
  ctx.Simulate(5.0);
  EXPECT_EQ(stops, 1);
  // Played again, it starts from the top and ends again.
  player->Play();
  EXPECT_NEAR(glm::length(CameraAt() - Vector3(0, 10, -20)), 0.0f, 1e-4f);
  ctx.Simulate(4.2);
  EXPECT_EQ(stops, 2);
}

TEST_F(CutscenePlayerTest, APauseHoldsIt) {
  ctx.Simulate(1.0);
  const Vector3 before = CameraAt();
  // At this scale 30 s of simulation move the cutscene on by 0.0003 s, hence the small tolerance
  // on the camera instead of an exact match.
  Time::SetTimeScale(0.00001f);
  ctx.Simulate(30.0);
  EXPECT_EQ(stops, 0);
  EXPECT_NEAR(glm::length(CameraAt() - before), 0.0f, 0.05f);
  Time::SetTimeScale(1.0f);
  // 1.0 s before the pause and 3.2 s after it make 4.2 s, just past the end.
  ctx.Simulate(3.2);
  EXPECT_EQ(stops, 1);
}

TEST(CutsceneTracks, KeysEaseBetweenPosesAndCaptionsOverlap) {
  TransformTrack track(nullptr);
  track.Add({0.0, {0, 0, 0}}).Add({2.0, {10, 0, 0}}).Add({1.0, {99, 0, 0}});  // the last is out of order
  EXPECT_DOUBLE_EQ(track.Duration(), 2.0);
  // Halfway between x = 0 and x = 10. The key at 1.0 with x = 99 would show here had it been
  // sorted in, so an out-of-order key has no effect.
  EXPECT_FLOAT_EQ(track.PoseAt(1.0).position.x, 5.0f);
  // A straight line would give exactly 2.5 a quarter of the way along.
  EXPECT_LT(track.PoseAt(0.5).position.x, 2.5f) << "eased in";
  // Times outside the keys hold the nearest end pose and do not extrapolate.
  EXPECT_FLOAT_EQ(track.PoseAt(-1.0).position.x, 0.0f);
  EXPECT_FLOAT_EQ(track.PoseAt(9.0).position.x, 10.0f);
  track.Evaluate(1.0);  // no object: nothing to move, no failure

  TextTrack text({});
  text.Add(0.0, 3.0, "long").Add(1.0, 2.0, "short");
  EXPECT_EQ(text.TextAt(0.5), "long");
  // Where two captions overlap the later one wins, and the longer one comes back once it is over.
  EXPECT_EQ(text.TextAt(1.5), "short");
  EXPECT_EQ(text.TextAt(2.5), "long");
  // The end time is exclusive: a caption running to 3.0 is already gone at 3.0.
  EXPECT_EQ(text.TextAt(3.0), "");
}
