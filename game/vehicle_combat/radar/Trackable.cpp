/*
 * Places a trackable in its hierarchy and in the scene's list. OnCreate links it to the trackable
 * above and settles its depth and rootTransform; OnSceneStart then registers it and OnDestroyed
 * takes it out again, with registered_ keeping the two paired.
 */
#include "game/vehicle_combat/radar/Trackable.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/radar/TrackableSceneManager.h"

namespace tarsk::kestrel::radar {

void Trackable::OnCreate() {
  if (!m_Rigidbody) m_Rigidbody = Owner().GetComponentInParent<engine::Rigidbody>();
  Trackable* parent = nullptr;
  if (!isRootTrackable && GetTransform().Parent() != nullptr) {
    // Starting at the parent transform keeps the search from finding this trackable itself.
    parent = GetTransform().Parent()->Owner().GetComponentInParent<Trackable>();
  }
  parentTrackable = parent;
  if (parent != nullptr) {
    // Depth and rootTransform are copied once, so the parent must have been through its own
    // OnCreate first.
    depth = parent->depth + 1;
    parent->childTrackables.emplace_back(this);
    rootTransform = parent->rootTransform;
  } else {
    depth = 0;
  }
  if (rootTransform == nullptr) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    rootTransform = body != nullptr ? &body->GetTransform() : &GetTransform();
  }
}

void Trackable::OnSceneStart() {
  // A second registration would list the trackable twice and give it a new ID.
  if (registered_) return;
  registered_ = true;
  TrackableSceneManager::Instance().Register(*this);
}

void Trackable::OnDestroyed() {
  if (!registered_) return;
  registered_ = false;
  // Uses Find, not Instance, so that tearing down a scene does not create a manager.
  if (TrackableSceneManager* m = TrackableSceneManager::Find()) m->Unregister(*this);
}

engine::Vector3 Trackable::Velocity() const {
  const engine::Rigidbody* body = m_Rigidbody.Get();
  return body != nullptr ? body->Velocity() : engine::Vector3(0.0f);
}

engine::Vector3 Trackable::WorldBoundsCenter() const { return GetTransform().TransformPoint(trackingBounds.center); }

const std::string* Trackable::FindVariable(const std::string& name) const {
  for (const LinkableVariable& v : variables) {
    if (v.name == name) return &v.value;
  }
  return nullptr;
}

void Trackable::SetActivation(bool activate) {
  // Overwrites whatever value a child had been given on its own.
  activated = activate;
  for (const auto& child : childTrackables) {
    if (Trackable* c = child.Get()) c->SetActivation(activate);
  }
}

}  // namespace tarsk::kestrel::radar
