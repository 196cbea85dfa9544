#include "content/templates/JetFlight.h"

#include "content/CityBounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/rideables/JetCustomControl.h"

namespace content {

void JetFlight::Fit(engine::SceneObject& jet) {
  // The hull: fuselage and the inner wings, standing on its wheels. Its pitch and bank are the
  // flight's; only its heading turns by physics.
  auto& hull = jet.AddComponent<engine::BoxCollider>();
  hull.SetSize({4.0f, 2.0f, 9.6f});
  hull.SetCenter({0.0f, 1.0f, 0.3f});
  auto& body = jet.AddComponent<engine::Rigidbody>();
  body.SetMass(kMass);
  body.SetDrag(0.3f);         // about 35 m/s at full stick
  body.SetAngularDrag(1.5f);  // the turn settles within a second of letting go
  body.SetCanSleep(false);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);

  engine::SceneObject& hum = jet.GetScene().CreateObject("EngineSound", &jet.GetTransform());
  hum.GetTransform().SetLocalPosition({0.0f, 1.3f, -3.5f});
  auto& sound = hum.AddComponent<engine::AudioSource>();
  sound.clip = engine::AudioClip::Noise("jetEngine", 1.0f, 0.8f);
  sound.loop = true;
  sound.volume = 0.35f;

  auto& flight = jet.AddComponent<game::JetCustomControl>();
  flight.HelicopterModel = &body;
  flight.HelicopterSound = &sound;
  // The hull is long: a firmer turn than the bare default, so it banks round a block at speed.
  flight.TurnForce = 90.0f;
  flight.ceiling = CityBounds::kFlightCeiling;
}

}  // namespace content
