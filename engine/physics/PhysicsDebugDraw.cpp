/*
 * Turns Bullet's debug drawing callbacks into entries in the caller's line list and sends its
 * warnings to the log.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void PhysicsDebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) {
  out_.push_back({bullet::FromBt(from), bullet::FromBt(to), bullet::FromBt(colour)});
}

void PhysicsDebugDraw::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar /*distance*/,
                                        int /*lifeTime*/, const btVector3& colour) {
  // The normal is drawn 0.3 times its length, whatever the contact's distance or lifetime.
  drawLine(point, point + normal * 0.3f, colour);
}

void PhysicsDebugDraw::reportErrorWarning(const char* warning) { Log::Warning(warning); }

}  // namespace engine
