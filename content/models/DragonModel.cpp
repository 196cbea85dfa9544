/*
 * Builds the dragon as a tree of parts and pivots under the given root, then adds a rig that moves
 * some of them by name. Shapes come first, because the later steps search the finished tree:
 * FollowPaint gathers parts by colour, and the rig looks up its joints by name. Motions are then
 * laid over those joints, several to one joint where movements mix. The artist replacement comes
 * last.
 */
#include "content/models/DragonModel.h"

#include "content/models/ArtistModels.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = engine::PrimitiveMesh;
using K = ModelKit;

void DragonModel::Build(SceneObject& d, const ModelPalette& p) {
  // Counted before the first part is added, so it tells how many children the root already had;
  // Replace gets it at the end.
  const std::size_t builtFrom = d.GetTransform().Children().size();
  const Vector4 belly(0.9f, 0.82f, 0.55f, 1.0f);
  // The added 0.3 makes up for the 0.7 on alpha, so an opaque paint gives an opaque skin. As its
  // colour differs from any paint but black, FollowPaint leaves the membranes out.
  const Vector4 skin = p.paint * 0.7f + Vector4(0.0f, 0.0f, 0.0f, 0.3f);
  SceneObject& body = K::Part(d, "Body", M::Capsule, {0.0f, 1.5f, 0.0f}, {1.15f, 1.3f, 1.15f}, p.paint, {90.0f, 0.0f, 0.0f});
  K::Part(d, "Belly", M::BevelBox, {0.0f, 1.1f, 0.1f}, {0.85f, 0.4f, 2.0f}, belly);
  for (int i = 0; i < 4; ++i) {
    K::Part(d, "Spike" + std::to_string(i), M::Cone, {0.0f, 2.1f, 0.7f - 0.55f * static_cast<float>(i)}, {0.16f, 0.34f, 0.3f},
            p.trim, {-25.0f, 0.0f, 0.0f});
  }
  // Neck and head, pitched up from the chest.
  SceneObject& neck = K::Joint(d, "Neck", {0.0f, 1.75f, 1.15f}, {-38.0f, 0.0f, 0.0f});
  K::Part(neck, "NeckPiece", M::BevelBox, {0.0f, 0.0f, 0.45f}, {0.55f, 0.55f, 1.05f}, p.paint);
  // Undoes the neck's -38 degrees about the same axis, so the head looks level while still riding
  // on the neck.
  SceneObject& headJoint = K::Joint(neck, "HeadJoint", {0.0f, 0.0f, 0.95f}, {38.0f, 0.0f, 0.0f});
  K::Part(headJoint, "Head", M::BevelBox, {0.0f, 0.05f, 0.3f}, {0.72f, 0.58f, 0.9f}, p.paint);
  K::Part(headJoint, "Snout", M::Wedge, {0.0f, 0.02f, 0.95f}, {0.56f, 0.34f, 0.5f}, p.paint);
  SceneObject& jaw = K::Joint(headJoint, "Jaw", {0.0f, -0.2f, 0.05f});
  K::Part(jaw, "JawPiece", M::BevelBox, {0.0f, -0.04f, 0.55f}, {0.5f, 0.14f, 0.95f}, belly);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    K::Light(headJoint, "Eye" + s, M::Sphere, {side * 0.3f, 0.18f, 0.62f}, Vector3(0.16f), Vector4(1.0f, 0.75f, 0.1f, 1.0f));
    K::Part(headJoint, "Horn" + s, M::Cone, {side * 0.22f, 0.42f, -0.05f}, {0.14f, 0.5f, 0.14f}, p.trim, {-60.0f, 0.0f, 0.0f});
    // Legs tucked under for flight.
    for (float end : {-1.0f, 1.0f}) {
      const std::string n = s + (end < 0.0f ? "Rear" : "Front");
      // These pivots are not given to the rig, so the legs hold their 35 degree tuck.
      SceneObject& leg = K::Joint(d, "Leg" + n, {side * 0.42f, 1.05f, end * 0.7f}, {35.0f, 0.0f, 0.0f});
      K::Part(leg, "Thigh" + n, M::BevelBox, {0.0f, -0.25f, 0.0f}, {0.26f, 0.55f, 0.3f}, p.paint);
      K::Part(leg, "Claw" + n, M::Wedge, {0.0f, -0.55f, 0.08f}, {0.28f, 0.14f, 0.32f}, p.trim);
    }
    // A wing: the shoulder ball is the joint, an arm bone with the membrane, a tip that lags.
    SceneObject& wing = K::Part(d, "Wing" + s, M::Sphere, {side * 0.55f, 1.95f, 0.35f}, Vector3(0.48f), p.paint);
    // The shoulder ball is scaled to 0.48; the frame's 1 / 0.48 undoes that, so the 2.2 long bone
    // below really is 2.2 metres.
    SceneObject& wf = K::Frame(wing);
    K::Part(wf, "WingBone" + s, M::BevelBox, {side * 1.1f, 0.0f, 0.3f}, {2.2f, 0.13f, 0.15f}, p.trim);
    // The quarter turn about Z lays local Y along the wing: 2.2 becomes the span and 0.05 the
    // thickness.
    K::Part(wf, "Membrane" + s, M::Wedge, {side * 1.1f, -0.02f, -0.55f}, {0.05f, 2.2f, 1.8f}, skin,
            {0.0f, 0.0f, side * -90.0f});
    // At the far end of the wing bone, which is centred at 1.1 and 2.2 long.
    SceneObject& tip = K::Joint(wf, "WingTip" + s, {side * 2.2f, 0.0f, 0.3f});
    K::Part(tip, "TipBone" + s, M::BevelBox, {side * 0.8f, 0.0f, 0.0f}, {1.6f, 0.1f, 0.12f}, p.trim);
    K::Part(tip, "TipMembrane" + s, M::Wedge, {side * 0.8f, -0.02f, -0.6f}, {0.05f, 1.6f, 1.2f}, skin,
            {0.0f, 0.0f, side * -90.0f});
    K::Part(tip, "TipClaw" + s, M::Cone, {side * 1.65f, 0.0f, 0.0f}, {0.12f, 0.3f, 0.12f}, p.trim,
            {0.0f, 0.0f, side * 90.0f});
  }
  // The tail: three joints, each piece smaller, a spade at the end.
  SceneObject* link = &K::Joint(d, "Tail", {0.0f, 1.45f, -1.25f});
  const float widths[] = {0.55f, 0.4f, 0.26f};
  for (int i = 0; i < 3; ++i) {
    const float w = widths[i], len = 1.0f - 0.1f * static_cast<float>(i);
    K::Part(*link, "TailPiece" + std::to_string(i), M::BevelBox, {0.0f, 0.0f, -len * 0.5f}, {w, w * 0.9f, len}, p.paint);
    // The next joint sits 0.05 short of the piece's end, so the pieces overlap and no gap opens as
    // the tail bends. The last pass makes no joint, which leaves `link` on "Tail2" for the spade.
    if (i < 2) link = &K::Joint(*link, "Tail" + std::to_string(i + 1), {0.0f, 0.0f, -len + 0.05f});
  }
  K::Part(*link, "TailSpade", M::Wedge, {0.0f, 0.0f, -0.95f}, {0.5f, 0.08f, 0.45f}, p.trim, {0.0f, 180.0f, 0.0f});
  K::FollowPaint(d, body, p.paint);

  auto& rig = d.AddComponent<engine::JointRig>();
  for (const std::string j : {"Body", "Belly", "Neck", "Jaw", "WingLeft", "WingRight", "WingTipLeft", "WingTipRight", "Tail",
                              "Tail1", "Tail2"}) {
    // Each name must be one given to an object above: FindPart returns null for an unknown name,
    // and the result is dereferenced at once.
    rig.AddJoint(j, *K::FindPart(d, j));
  }
  using D = engine::JointRig::Drive;
  using W = engine::JointRig::Wave;
  const Vector3 none(0.0f);
  const float beat = 1.1f;  // wing beats a second
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    // The sign of `side` mirrors the turn, so both wings rise and fall together.
    rig.AddMotion({"Wing" + s, D::Clock, W::Sine, {0.0f, 0.0f, side * 38.0f}, none, 0.0f, beat});
    rig.AddMotion({"Wing" + s, D::Clock, W::Sine, {8.0f, 0.0f, 0.0f}, none, 0.25f, beat});
    rig.AddMotion({"WingTip" + s, D::Clock, W::Sine, {0.0f, 0.0f, side * 30.0f}, none, -0.15f, beat});
  }
  // The body rides up as the wings beat down.
  for (const char* j : {"Body", "Belly", "Neck", "WingLeft", "WingRight", "Tail"}) {
    // The listed joints are direct children of the root. The jaw, wing tips and later tail joints
    // hang below them and get the ride from their parents, so listing those too would move them
    // twice.
    rig.AddMotion({j, D::Clock, W::Sine, none, {0.0f, -0.12f, 0.0f}, 0.0f, beat});
  }
  rig.AddMotion({"Neck", D::Clock, W::Sine, {5.0f, 6.0f, 0.0f}, none, 0.1f, 0.4f});
  rig.AddMotion({"Jaw", D::Clock, W::Lift, {22.0f, 0.0f, 0.0f}, none, 0.0f, 0.25f});
  const char* tail[] = {"Tail", "Tail1", "Tail2"};
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    // The sway widens towards the tip (10, 15, 20 degrees) and each joint runs 0.12 of a cycle
    // later, so a wave travels down the tail.
    rig.AddMotion({tail[i], D::Clock, W::Sine, {4.0f, 10.0f + 5.0f * f, 0.0f}, none, -0.12f * f, 0.5f});
  }
  rig.AddMotion({"Body", D::Travel, W::Sine, {6.0f, 0.0f, 0.0f}, none, 0.0f, 1.0f});
  ArtistModels::Replace("Dragon", d, builtFrom);
}

}  // namespace content
