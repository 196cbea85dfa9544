#include "game/activities/SwimHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void SwimHandler::OnLateFrame() {
  // The camera has no body of its own, so it asks which triggers hold its position: after the
  // rig has moved it this frame.
  auto* camera = Owner().GetComponent<engine::Camera>();
  if (camera == nullptr || engine::Camera::Main() != camera) return;  // only the drawn view pays the query
  bool inside = false;
  for (engine::Collider* c : engine::Physics::OverlapSphere(GetTransform().Position(), 0.05f,
                                                            engine::LayerMasks::kEverything,
                                                            engine::QueryTriggers::Collide)) {
    if (c->IsTrigger() && c->Owner().CompareTag("Water")) {
      inside = true;
      break;
    }
  }
  Set(inside);
}

void SwimHandler::OnDeactivate() { Set(false); }

void SwimHandler::Set(bool underwater) {
  if (underwater == underwater_) return;
  underwater_ = underwater;
  if (auto* camera = Owner().GetComponent<engine::Camera>()) camera->filters.waterFog = underwater;
}

}  // namespace game
