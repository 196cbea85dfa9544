#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace tarsk::kestrel::radar {

// Picks one target from a list of candidates: next or previous, nearest, the one in front, or
// by itself when nothing is selected. Weapons, missiles, the aim and the HUD follow its choice.
class TargetSelector : public engine::Component {
 public:
  std::vector<engine::Handle<Trackable>> trackables;
  std::vector<const Team*> selectableTeams;          ///< empty: any
  std::vector<const TrackableType*> selectableTypes;  ///< empty: any
  float maxDepth = 0.0f;  ///< deepest child level selectable
  bool selectHighestDepthChild = false;
  bool scanEveryFrame = true;
  bool defaultToFrontMostTarget = true;
  float frontTargetAngle = 10.0f;  ///< degrees
  engine::Transform* frontTargetReference = nullptr;  ///< own when unset
  bool callSelectEventOnTarget = true;
  engine::Handle<Trackable> selectedTarget;
  bool audioEnabled = true;
  engine::Handle<engine::AudioSource> selectedTargetChangedAudio;
  Event<Trackable*> onSelectedTargetChanged;

  Trackable* SelectedTarget() const { return selectedTarget.Get(); }
  /// The candidates: this selector's list, or its tracker's.
  virtual const std::vector<engine::Handle<Trackable>>& Candidates() const { return trackables; }

  /// Index of the selection among the candidates, −1 when none or not listed.
  virtual int GetSelectedTargetIndex() const;
  virtual void SelectFirstSelectableTarget();
  /// The selectable candidate nearest in angle to the forward direction, or none.
  virtual Trackable* GetFrontMostTarget() const;
  virtual bool IsSelectable(const Trackable& t) const;
  /// Drops the selection when it is the target that stopped being tracked.
  virtual void OnStoppedTracking(Trackable& t);
  /// Selects t (none clears); nothing when t is already selected or not selectable.
  virtual void Select(Trackable* t);
  virtual void Cycle(bool forward);
  virtual void SelectNearest();
  /// Selects the front-most target when it is within frontTargetAngle; else keeps the selection.
  virtual void SelectFront();

  void OnFrame() override;

 private:
  float AngleTo(const Trackable& t) const;
  const engine::Transform& Reference() const;
};

}  // namespace tarsk::kestrel::radar
