/*
 * Keeps one selection over whatever list Candidates() returns. The ways to choose (first, next or
 * previous, nearest, front-most) filter with IsSelectable and hand their result to Select, which
 * swaps the selection, plays the sound and fires the events. OnFrame fills an empty selection, and
 * OnStoppedTracking empties it when the selected target is lost.
 */
#include "game/vehicle_combat/radar/TargetSelector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel::radar {

namespace {
template <typename T>
bool Allowed(const std::vector<const T*>& list, const T* item) {
  // Compares addresses, not contents. With a non-empty list, a null item fails unless null itself
  // is listed.
  return list.empty() || std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

const engine::Transform& TargetSelector::Reference() const {
  return frontTargetReference != nullptr ? *frontTargetReference : GetTransform();
}

bool TargetSelector::IsSelectable(const Trackable& t) const {
  // With maxDepth 0 a root (depth 0) passes and its child (depth 1) fails.
  return Allowed(selectableTeams, t.team) && Allowed(selectableTypes, t.trackableType) &&
         static_cast<float>(t.depth) <= maxDepth;
}

int TargetSelector::GetSelectedTargetIndex() const {
  const Trackable* selected = selectedTarget.Get();
  if (selected == nullptr) return -1;
  const auto& list = Candidates();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Get() == selected) return static_cast<int>(i);
  }
  return -1;
}

void TargetSelector::Select(Trackable* t) {
  // Selecting the current target again changes nothing, so neither sound nor events repeat. Null
  // skips the IsSelectable test, so clearing works whatever the filters say.
  if (t == selectedTarget.Get() || (t != nullptr && !IsSelectable(*t))) return;
  if (Trackable* old = selectedTarget.Get()) old->onUnselected.Invoke();
  if (t != nullptr && selectHighestDepthChild) {
    for (const auto& child : t->childTrackables) {
      if (Trackable* c = child.Get()) {
        Select(c);
        return;
      }
    }
  }
  if (audioEnabled && t != nullptr) {
    if (engine::AudioSource* audio = selectedTargetChangedAudio.Get()) audio->Play();
  }
  selectedTarget = t;
  if (t != nullptr && callSelectEventOnTarget) t->onSelected.Invoke();
  onSelectedTargetChanged.Invoke(t);
}

void TargetSelector::SelectFirstSelectableTarget() {
  for (const auto& h : Candidates()) {
    if (Trackable* t = h.Get(); t != nullptr && IsSelectable(*t)) {
      Select(t);
      return;
    }
  }
  Select(nullptr);
}

void TargetSelector::Cycle(bool forward) {
  const int current = GetSelectedTargetIndex();
  if (current < 0) {
    SelectFirstSelectableTarget();
    return;
  }
  const auto& list = Candidates();
  const int n = static_cast<int>(list.size());
  for (int step = 1; step <= n; ++step) {
    // Wraps at both ends. Adding n is needed because C++ gives a negative remainder for a negative
    // operand: with n = 3, current = 0 and going back, step 1 gives -1 % 3 = -1, then 2, the last
    // entry. Step n lands on the current entry, which stays selected if it alone still qualifies.
    const int i = ((current + (forward ? step : -step)) % n + n) % n;
    if (Trackable* t = list[static_cast<std::size_t>(i)].Get(); t != nullptr && IsSelectable(*t)) {
      Select(t);
      return;
    }
  }
  Select(nullptr);
}

void TargetSelector::SelectNearest() {
  Trackable* nearest = nullptr;
  float best = 0.0f;
  const engine::Vector3 here = GetTransform().Position();
  for (const auto& h : Candidates()) {
    Trackable* t = h.Get();
    if (t == nullptr || !IsSelectable(*t)) continue;
    const float d = glm::length(t->GetTransform().Position() - here);
    // The first selectable candidate is taken at any distance; on a tie the earlier one stays.
    if (nearest == nullptr || d < best) {
      nearest = t;
      best = d;
    }
  }
  Select(nearest);
}

float TargetSelector::AngleTo(const Trackable& t) const {
  const engine::Transform& ref = Reference();
  return engine::AngleDegrees(ref.Forward(), t.GetTransform().Position() - ref.Position());
}

Trackable* TargetSelector::GetFrontMostTarget() const {
  Trackable* front = nullptr;
  float best = 180.0f;
  for (const auto& h : Candidates()) {
    Trackable* t = h.Get();
    if (t == nullptr || !IsSelectable(*t)) continue;
    const float angle = AngleTo(*t);
    // The `<=` lets a first candidate exactly behind (180 degrees) count; later ones must be
    // strictly closer to the front.
    if (front == nullptr ? angle <= best : angle < best) {
      front = t;
      best = angle;
    }
  }
  return front;
}

void TargetSelector::SelectFront() {
  Trackable* front = GetFrontMostTarget();
  if (front != nullptr && AngleTo(*front) < frontTargetAngle) Select(front);
}

void TargetSelector::OnStoppedTracking(Trackable& t) {
  if (selectedTarget.Get() == &t) Select(nullptr);
}

void TargetSelector::OnFrame() {
  // The automatic choice only fills an empty selection; it never replaces a target.
  if (!scanEveryFrame || selectedTarget) return;
  Trackable* front = defaultToFrontMostTarget ? GetFrontMostTarget() : nullptr;
  if (front != nullptr) {
    Select(front);
  } else {
    SelectFirstSelectableTarget();
  }
}

}  // namespace tarsk::kestrel::radar
