#pragma once
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/AnimatedRenderer.h"
#include "game/vehicle_combat/weapons/BeamState.h"
#include "game/vehicle_combat/weapons/BeamTextureScroller.h"
#include "game/vehicle_combat/weapons/HitScanWeaponUnit.h"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace tarsk::kestrel {

class BeamHitEffectController;

// A continuous beam: fades in while the trigger is held, sustains, fades out when released; a
// pulsed beam fires a timed pulse per action instead. It scans every frame it is on and damages
// per second in every state but fading out.
class BeamWeaponUnit : public HitScanWeaponUnit {
 public:
  float maxBeamLevel = 1.0f;
  engine::Handle<engine::LineRenderer> lineRenderer;
  std::string beamRendererTextureKey = "_MainTex";  ///< texture property scrolled and tiled
  engine::Handle<BeamHitEffectController> hitEffect;
  bool overrideEffectsColors = false;
  engine::Vector4 effectsColorOverride{1.0f};
  std::vector<AnimatedRenderer> effectsRenderers;  ///< their colour follows the level
  BeamState beamState = BeamState::Off;
  double beamStateStartTime = 0.0;
  float beamLevel = -1.0f;  ///< 0..maxBeamLevel once started
  bool triggered = false;
  engine::Vector2 beamScrollSpeed{-5.0f, 0.0f};  ///< texture scroll per second
  engine::Vector2 beamTiling{0.005f, 0.0f};      ///< texture repeats per metre of beam
  float beamFadeInTime = 0.15f;   ///< seconds
  float beamFadeOutTime = 0.33f;  ///< seconds
  bool isPulsed = false;
  float pulseDuration = 0.75f;  ///< seconds
  engine::AnimationCurve pulseCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::Handle<engine::AudioSource> beamActiveAudio;
  float maxBeamActiveAudioVolume = 1.0f;
  engine::Handle<engine::AudioSource> beamStartedAudio;
  engine::Handle<engine::AudioSource> beamStoppedAudio;
  Event<> onBeamStarted;
  Event<> onBeamStopped;
  Event<> onBeamActive;
  Event<float> onBeamLevelSet;

  void SetMaxBeamLevel(float level) { maxBeamLevel = level; }
  BeamState GetBeamState() const { return beamState; }
  float BeamLevel() const { return beamLevel; }

  void StartTriggering() override { triggered = true; }
  void StopTriggering() override { triggered = false; }
  bool CanTrigger() const override { return !(isPulsed && beamState == BeamState::Pulsing); }
  void TriggerOnce() override;
  void SetLevel(float level);

  void OnHit(const engine::RaycastHit& hit) override;
  void OnNoHit() override;

  void OnSceneStart() override;
  void OnLateFrame() override;

 private:
  void EnterState(BeamState state);
  void UpdateState();
  float Elapsed() const;

  BeamTextureScroller scroller_;
  float beamLength_ = 0.0f;  // as last drawn
};

}  // namespace tarsk::kestrel
