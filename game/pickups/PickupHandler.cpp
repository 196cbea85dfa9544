/*
 * Filters the robot's trigger contacts down to pickup spots and passes them to the session:
 * entering one hands its PickupType to OfferPickup, leaving one calls WithdrawOffer, and without a
 * session neither does anything.
 */
#include "game/pickups/PickupHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/PowersHandler.h"
#include "game/pickups/PickupType.h"
#include "game/pickups/SessionPickups.h"
#include "game/rideables/SkateBoarder.h"

namespace game {

engine::Handle<PickupHandler> PickupHandler::_localInstance;

PickupHandler* PickupHandler::Instance() {
  _localInstance = engine::FindObjectOfType<PickupHandler>();
  return _localInstance.Get();
}

// A robot on a board, the flying chair or in kung-fu mode has its hands full.
bool PickupHandler::Riding() {
  const SkateBoarder* boards = SkateBoarder::Instance();
  const KickBoxingHandler* kungfu = KickBoxingHandler::Instance();
  return (boards != nullptr && (boards->isHoverboarding || boards->isSkateboarding)) ||
         PowersHandler::isUsingFlyingChair || (kungfu != nullptr && kungfu->isKungfuMode);
}

void PickupHandler::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& spot = other.Owner();
  // Riding is asked only on entry, so a robot that gets off its board inside the spot has no offer
  // until another enter event comes.
  if (!spot.CompareTag("Pickup") || Riding()) return;
  auto* type = spot.GetComponent<PickupType>();
  SessionPickups* session = SessionPickups::instance.Get();
  if (type == nullptr || session == nullptr) return;
  session->OfferPickup(*type);
}

void PickupHandler::OnTriggerExit(engine::Collider& other) {
  // No Riding check here: a robot that mounted something after the offer must still lose the use
  // button on leaving.
  if (!other.Owner().CompareTag("Pickup")) return;
  if (SessionPickups* session = SessionPickups::instance.Get()) session->WithdrawOffer();
}

}  // namespace game
