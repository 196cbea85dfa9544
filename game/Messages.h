#pragma once
#include "engine/core/Math.h"
#include "engine/messaging/Messages.h"
#include "game/combat/DamagePack.h"

// Every named message the game sends, with its payload type: a sender or a receiver that uses
// these names cannot get the payload wrong without a compile error. Sending one to an object
// with no receiver does nothing.
namespace game::messages {

// A world-space change of velocity, metres per second: a power flings what it hit.
inline constexpr engine::MessageName<engine::Vector3> ApplyForce{"ApplyForce"};
// A kick's direction and strength; the receiver scales it to the kicked object.
inline constexpr engine::MessageName<engine::Vector3> ApplyKick{"ApplyKick"};
// A shot's, an explosion's or an attack's hit on a damage receiver.
inline constexpr engine::MessageName<DamagePack> ApplyDamage{"ApplyDamage"};
// Sent by a damage receiver to its own object when its hit points run out.
inline constexpr engine::MessageName<engine::NoPayload> OnDead{"OnDead"};

}  // namespace game::messages
