/*
 * Runs a beam as a state machine stepped once per late frame. The trigger calls only set a flag or
 * start a pulse; UpdateState reads the flag, moves between states and sets the level, which drives
 * the renderers, hit effect and listeners. While the beam is not off, the inherited scan then
 * calls OnHit or OnNoHit, which place the line and record its length for the texture scroller.
 */
#include "game/vehicle_combat/weapons/BeamWeaponUnit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/BeamHitEffectController.h"

namespace tarsk::kestrel {

namespace {
void PlayIfSet(const engine::Handle<engine::AudioSource>& audio) {
  if (engine::AudioSource* a = audio.Get()) a->Play();
}
}  // namespace

void BeamWeaponUnit::OnSceneStart() {
  if (!rootTransform) rootTransform = &GetTransform().Root().Owner();
  timeBasedDamageHealing = true;
  scroller_.Bind(lineRenderer.Get());
  // The level starts at -1, so this first call gets past the no-change check in SetLevel and
  // really hides the effects.
  SetLevel(0.0f);
  if (engine::AudioSource* a = beamActiveAudio.Get()) {
    // The loop plays from the start at zero volume; OnLateFrame makes it heard by raising the
    // volume with the level.
    a->loop = true;
    a->volume = 0.0f;
    a->Play();
  }
}

void BeamWeaponUnit::TriggerOnce() {
  // A pulse already under way is left to finish rather than restarted.
  if (isPulsed && beamState != BeamState::Pulsing) EnterState(BeamState::Pulsing);
}

float BeamWeaponUnit::Elapsed() const { return static_cast<float>(engine::Time::SinceStart() - beamStateStartTime); }

void BeamWeaponUnit::EnterState(BeamState state) {
  const double now = engine::Time::SinceStart();
  // Before the first SetLevel the level is -1, which would put the fade-in's start time in the
  // future.
  const float level = std::max(beamLevel, 0.0f);
  beamState = state;
  switch (state) {
    case BeamState::Off:
      beamStateStartTime = now;
      onBeamStopped.Invoke();
      break;
    case BeamState::FadingIn:
      PlayIfSet(beamStartedAudio);
      beamStateStartTime = now - level * beamFadeInTime;  // a fade-in resumes from the current level
      onBeamStarted.Invoke();
      break;
    case BeamState::FadingOut:
      PlayIfSet(beamStoppedAudio);
      // Back-dated so the fade-out starts at the current level: at 0.4 with a 0.33 s fade, the
      // start lies 0.198 s back, t is 0.6 and the level 1 - 0.6 = 0.4.
      beamStateStartTime = now - (1.0f - level) * beamFadeOutTime;
      break;
    case BeamState::Sustaining:
      beamStateStartTime = now;
      break;
    case BeamState::Pulsing:
      beamStateStartTime = now;
      PlayIfSet(beamStartedAudio);
      onBeamStarted.Invoke();
      break;
  }
}

// Zero fade or pulse times divide to +inf or NaN; Max and Clamp01 keep the engine's comparison
// order, so NaN falls to the bound and a zero duration is instant.
void BeamWeaponUnit::UpdateState() {
  switch (beamState) {
    case BeamState::Off:
      // A pulsed unit ignores the held trigger here; it leaves Off through TriggerOnce.
      if (triggered && !isPulsed) {
        EnterState(BeamState::FadingIn);
      } else {
        SetLevel(0.0f);
      }
      break;
    case BeamState::FadingIn: {
      const float t = Elapsed() / beamFadeInTime;
      if (!triggered) {
        // Changing direction leaves the level alone for this frame; the new state sets it from the
        // next update on.
        EnterState(BeamState::FadingOut);
      } else if (t > 1.0f) {
        SetLevel(1.0f);
        EnterState(BeamState::Sustaining);
      } else {
        SetLevel(engine::Max(t, 0.0f));
      }
      break;
    }
    case BeamState::FadingOut: {
      const float t = Elapsed() / beamFadeOutTime;
      if (triggered) {
        EnterState(BeamState::FadingIn);
      } else if (t > 1.0f) {
        SetLevel(0.0f);
        EnterState(BeamState::Off);
      } else {
        SetLevel(engine::Clamp01(1.0f - t));
      }
      break;
    }
    case BeamState::Sustaining:
      if (triggered) {
        SetLevel(1.0f);
      } else {
        EnterState(BeamState::FadingOut);
      }
      break;
    case BeamState::Pulsing: {
      // The trigger is not consulted, so a pulse runs its full length. With 0.75 s, 0.3 s in reads
      // the curve at 0.4.
      const float t = Elapsed() / pulseDuration;
      if (t > 1.0f) {
        EnterState(BeamState::Off);
        SetLevel(0.0f);
      } else {
        SetLevel(pulseCurve.Evaluate(t));
      }
      break;
    }
  }
}

void BeamWeaponUnit::OnLateFrame() {
  UpdateState();
  if (beamState != BeamState::Off) {
    onBeamActive.Invoke();
    // A fading beam still scans, which keeps the line and hit effect in place, but applies no
    // damage or healing.
    HitScan(beamState != BeamState::FadingOut);
    // After the scan, so the texture repeats over the length drawn this frame.
    scroller_.Apply(beamRendererTextureKey, beamScrollSpeed, beamTiling, beamLength_, engine::Time::SinceStart());
  }
  timeBasedDamageHealing = true;  // beam damage is per second
  if (engine::AudioSource* a = beamActiveAudio.Get()) a->volume = maxBeamActiveAudioVolume * std::max(beamLevel, 0.0f);
}

void BeamWeaponUnit::SetLevel(float level) {
  // An unchanged level stops here, so a steady beam does not touch its renderers or raise the
  // event every frame.
  if (engine::Approximately(level, beamLevel)) return;
  beamLevel = engine::Clamp(level, 0.0f, maxBeamLevel);
  const engine::Vector4* colour = overrideEffectsColors ? &effectsColorOverride : nullptr;
  for (const AnimatedRenderer& r : effectsRenderers) r.ApplyLevel(beamLevel, colour);
  if (BeamHitEffectController* effect = hitEffect.Get()) effect->SetLevel(beamLevel);
  onBeamLevelSet.Invoke(beamLevel);
}

void BeamWeaponUnit::OnHit(const engine::RaycastHit& hit) {
  HitScanWeaponUnit::OnHit(hit);
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->SetPosition(0, SpawnPoint().Position());
    line->SetPosition(1, hit.point);
  }
  // Measured to the contact point, so the texture repeats keep their size when something shortens
  // the beam.
  beamLength_ = glm::length(hit.point - SpawnPoint().Position());
  if (BeamHitEffectController* effect = hitEffect.Get()) effect->OnHit(hit);
}

void BeamWeaponUnit::OnNoHit() {
  HitScanWeaponUnit::OnNoHit();
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    const engine::Transform& t = line->GetTransform();
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->SetPosition(0, t.Position());
    line->SetPosition(1, t.Position() + t.Forward() * range);
  }
  beamLength_ = range;
  if (BeamHitEffectController* effect = hitEffect.Get()) effect->SetActivation(false);
}

}  // namespace tarsk::kestrel
