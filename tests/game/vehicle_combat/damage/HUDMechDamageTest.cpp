/*
 * Follows a damage diagram from choosing a target to colouring one of its items. SetTarget refuses
 * a target whose type is not listed and otherwise connects each item to the part with the same ID.
 * Hits on that part then reach the item, which shows the new health colour on the next frame.
 * Clearing the target hides the diagram at once and the item's own shapes a frame later.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/vehicle_combat/damage/HUDMechDamage.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::Damageable;

// The diagram of a targeted mech: the "LeftArm" item shows that part's health, grey once the
// part is gone; a target of a type the diagram does not show is ignored.
TEST(HUDMechDamage, ShowsTheTargetedMechsPartsByID) {
  testing_support::TestContext ctx;
  tarsk::kestrel::radar::TrackableType mechType, buildingType;
  game::HUDMechDamage* diagram = nullptr;
  game::HUDDisplayedDamageable* armItem = nullptr;
  engine::Image* armImage = nullptr;
  engine::SceneObject *visuals = nullptr, *armVisuals = nullptr;
  tarsk::kestrel::radar::Trackable *mech = nullptr, *building = nullptr;
  Damageable* arm = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& mechObject = s.CreateObject("Mech");
    mech = &mechObject.AddComponent<tarsk::kestrel::radar::Trackable>();
    mech->trackableType = &mechType;
    arm = &s.CreateObject("Arm", &mechObject.GetTransform()).AddComponent<Damageable>();
    arm->damageableID = "LeftArm";
    arm->disableObjectOnDestroyed = false;
    mechObject.AddComponent<tarsk::kestrel::Health>();
    auto& towerObject = s.CreateObject("Tower");
    building = &towerObject.AddComponent<tarsk::kestrel::radar::Trackable>();
    building->trackableType = &buildingType;
    // The tower has health just like the mech, so only its type can keep it off the diagram.
    towerObject.AddComponent<tarsk::kestrel::Health>();

    auto& hud = s.CreateObject("MechDiagram");
    diagram = &hud.AddComponent<game::HUDMechDamage>();
    visuals = &s.CreateObject("Visuals", &hud.GetTransform());
    diagram->visualElementsParent = visuals;
    auto& item = s.CreateObject("LeftArmItem", &hud.GetTransform());
    armItem = &item.AddComponent<game::HUDDisplayedDamageable>();
    armItem->damageableID = "LeftArm";
    // Runs from red at no health to green at full health, so the green channel can be read as the
    // health fraction: 75 of 100 gives 0.75.
    armItem->healthColorGradient =
        engine::Gradient::TwoColors(engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f), engine::Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    armItem->destroyedColor = engine::Vector4(0.2f, 0.2f, 0.2f, 1.0f);
    armVisuals = &s.CreateObject("ArmShape", &item.GetTransform());
    // The shapes are a child of the item, so hiding them leaves the item active and able to show
    // them again.
    armItem->visualElements = armVisuals;
    armImage = &armVisuals->AddComponent<engine::Image>();
    armItem->images.emplace_back(armImage);
    diagram->damageableDisplayItems.emplace_back(armItem);
    diagram->defineDisplayableTypes = true;
    diagram->displayableTypes = {&mechType};
  });
  int hits = 0;
  armItem->onDamaged.Subscribe([&] { ++hits; });
  diagram->SetTarget(building);
  EXPECT_EQ(diagram->targetHealth.Get(), nullptr) << "buildings are not shown";
  diagram->SetTarget(mech);
  // An assertion, as the colour checks below mean nothing unless the item is connected to this
  // very arm.
  ASSERT_EQ(armItem->connectedDamageable.Get(), arm);
  EXPECT_TRUE(visuals->IsActiveSelf());
  arm->Damage(25.0f);
  ctx.StepFrames(1);
  EXPECT_EQ(hits, 1);
  EXPECT_NEAR(armImage->Colour().g, 0.75f, 1e-4f);
  // Takes more than the 75 left, so the item must show the destroyed colour and not the red end of
  // the gradient.
  arm->Damage(100.0f);
  ctx.StepFrames(1);
  EXPECT_EQ(armImage->Colour(), armItem->destroyedColor);

  // The cast gives the null pointer a type, so the call goes to the SetTarget that takes a
  // Trackable.
  diagram->SetTarget(static_cast<tarsk::kestrel::radar::Trackable*>(nullptr));
  EXPECT_FALSE(visuals->IsActiveSelf());
  ctx.StepFrames(1);
  EXPECT_FALSE(armVisuals->IsActiveSelf()) << "an item with no part hides its shapes";
}

}  // namespace
