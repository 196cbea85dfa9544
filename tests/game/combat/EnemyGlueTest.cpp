/*
 * Tests three small pieces that react to a call or to being shown. The enemy's change puts an
 * effect in its place and removes the enemy, a form reports itself to the traffic controller when
 * activated, and the pieces of a wreck detach from it when it appears. In the last two the object
 * is switched off while the scene loads, so that the later SetActive is what sets off the
 * reaction.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "game/combat/AIContoller.h"
#include "game/combat/AiTargetAssigner.h"
#include "game/combat/AttackSequence.h"
#include "game/combat/CarDestructionScript.h"
#include "game/combat/TransformEnemyToDog.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

TEST(EnemyGlue, TheDogTakesTheEnemysPlaceAndHeadingAndTheEffectGoes) {
  testing_support::TestContext ctx;
  game::TransformEnemyToDog* change = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& enemy = s.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    // The pitch of 10 degrees is there to be dropped: the effect must keep the 70 degrees of yaw
    // and have none of the tilt.
    enemy.GetTransform().SetEulerAngles({10.0f, 70.0f, 0.0f});
    change = &enemy.AddComponent<game::TransformEnemyToDog>();
    change->dogTemplate = {"TestDog"};
    change->transformationTemplate = {"TestPuff"};
  });
  ctx.runtime().Templates().Register("TestDog", [](SceneObject&) {});
  ctx.runtime().Templates().Register("TestPuff", [](SceneObject&) {});
  ctx.StepFrames(1);
  // SpawnTransformation destroys the enemy and with it the component behind change, so the handle
  // is what can still be asked afterwards.
  engine::Handle<SceneObject> enemy = &change->Owner();

  change->SpawnTransformation();
  EXPECT_FALSE(enemy);
  SceneObject* puff = engine::FindObject("TestPuff(Clone)");
  ASSERT_NE(puff, nullptr);
  EXPECT_NEAR(glm::length(puff->GetTransform().Position() - Vector3(3.0f, 0.0f, -2.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(puff->GetTransform().EulerAngles().y, 70.0f, 0.01f);
  EXPECT_NEAR(puff->GetTransform().EulerAngles().x, 0.0f, 0.01f) << "turned about the vertical only";
  engine::Handle<SceneObject> effect = puff;
  ctx.Simulate(2.1);
  EXPECT_FALSE(effect) << "the effect goes after 2 s";
  EXPECT_TRUE(ctx.Logged("Transform is working"));
}

TEST(EnemyGlue, AShownFormBecomesTheSpawnersPlayer) {
  testing_support::TestContext ctx;
  SceneObject* form = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    s.CreateObject("Traffic").AddComponent<game::AIContoller>();
    form = &s.CreateObject("Form");
    form->AddComponent<game::AiTargetAssigner>();
    form->SetActive(false);
  });
  ctx.StepFrames(1);
  game::AIContoller& manager = *game::AIContoller::manager;
  EXPECT_FALSE(manager.player);
  // No frame is stepped before the check, so the form must report itself during the activation.
  form->SetActive(true);
  EXPECT_EQ(manager.player.Get(), form);
}

TEST(EnemyGlue, AWreckPieceShownLeavesTheWreckAndGoes) {
  testing_support::TestContext ctx;
  SceneObject* piece = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& wreck = s.CreateObject("Wreck");
    wreck.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
      SceneObject& p = s.CreateObject("Piece" + std::to_string(i), &wreck.GetTransform());
      p.GetTransform().SetLocalPosition({0.0f, 1.0f, static_cast<float>(i)});
      p.AddComponent<game::CarDestructionScript>();
      if (i == 1) piece = &p;
    }
    wreck.SetActive(false);
  });
  ctx.StepFrames(1);
  // The wreck is fetched through its piece while they are still joined; after the activation the
  // piece has no parent to ask.
  SceneObject& wreck = piece->GetTransform().Parent()->Owner();
  wreck.SetActive(true);
  ctx.StepFrames(2);
  EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
  // All three siblings leave in the same activation, so this also shows that one leaving does not
  // make the next be passed over.
  EXPECT_EQ(wreck.GetTransform().ChildCount(), 0u) << "every piece left";
  // The world place survives the detaching: the wreck at (5, 0, 0) plus the local (0, 1, 1) gives
  // (5, 1, 1).
  EXPECT_NEAR(glm::length(piece->GetTransform().Position() - Vector3(5.0f, 1.0f, 1.0f)), 0.0f, 1e-4f);
  engine::Handle<SceneObject> kept = piece;
  ctx.Simulate(1.6);
  EXPECT_FALSE(kept);

  // The melee chains' records hold what a scene configures.
  game::AttackSequence chain;
  chain.sequence.resize(2);
  // An element made by resize carries the default cross-fade, with nothing set by hand.
  EXPECT_FLOAT_EQ(chain.sequence[1].crossFade, 0.1f);
}

}  // namespace
