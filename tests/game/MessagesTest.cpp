/*
 * Checks that messages sent by typed name reach the handlers registered for them with their
 * payloads whole, sent straight to an object, upwards from its child, or by plain string. A
 * component registers its handlers on construction and adds a line of text for each message, so
 * one list shows what came and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/Messages.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// Receives the game's named messages through their typed names and writes down what came.
class Receiver : public Component {
 public:
  std::vector<std::string> got;

  // The handlers capture this, so they write into the very component that registered them and must
  // not be called after it is gone.
  Receiver() {
    // Only y is kept here and only z for the kick. The cast to int drops the decimals
    // std::to_string gives a float: "75", not "75.000000".
    ReceiveMessage(*this, game::messages::ApplyForce,
                   [this](const Vector3& v) { got.push_back("force " + std::to_string(static_cast<int>(v.y))); });
    ReceiveMessage(*this, game::messages::ApplyKick,
                   [this](const Vector3& v) { got.push_back("kick " + std::to_string(static_cast<int>(v.z))); });
    ReceiveMessage(*this, game::messages::ApplyDamage, [this](const game::DamagePack& d) {
      got.push_back("damage " + std::to_string(d.Damage) + (d.Owner.Get() != nullptr ? " by " + d.Owner->Name() : ""));
    });
    ReceiveMessage(*this, game::messages::OnDead, [this] { got.push_back("dead"); });
  }
};

TEST(GameMessages, TypedNamesReachTypedReceiversAndNeedNone) {
  testing_support::TestContext ctx;
  Receiver* enemy = nullptr;
  SceneObject* limb = nullptr;
  SceneObject* shooter = nullptr;
  SceneObject* bystander = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& e = s.CreateObject("Enemy");
    enemy = &e.AddComponent<Receiver>();
    // The arm has no receiver of its own, so the upward send below must climb to the enemy to be
    // recorded.
    limb = &s.CreateObject("Arm", &e.GetTransform());
    shooter = &s.CreateObject("Robot");
    bystander = &s.CreateObject("Lamp");
  });
  SceneObject& target = enemy->Owner();
  SendMessage(target, game::messages::ApplyForce, Vector3(0, 75, 0) * 1.0f);
  SendMessage(target, game::messages::ApplyKick, Vector3(0, 0, 100));
  SendMessage(target, game::messages::ApplyDamage, game::DamagePack{500, shooter});
  SendMessage(target, game::messages::ApplyDamage, game::DamagePack{20, {}});
  SendMessage(target, game::messages::OnDead);
  SendMessageUpwards(*limb, game::messages::ApplyForce, Vector3(0, 25, 0));  // a hit on the arm
  const std::vector<std::string> want = {"force 75",  "kick 100", "damage 500 by Robot", "damage 20",
                                         "dead",      "force 25"};
  EXPECT_EQ(enemy->got, want);

  // Scene data and animation events still send by the plain name, with the same payload.
  SendMessage(target, "ApplyDamage", std::any(game::DamagePack{7, {}}));
  EXPECT_EQ(enemy->got.back(), "damage 7");

  // Nothing there to receive them: nothing happens, nothing is logged.
  ctx.ClearLog();
  SendMessage(*bystander, game::messages::ApplyDamage, game::DamagePack{5, shooter});
  SendMessage(*bystander, game::messages::OnDead);
  // The log was cleared just before the two sends, so an error found here comes from them.
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace
