/*
 * Declares a Bullet debug drawer whose only state is a drawing mode and a reference to the
 * caller's vector, which grows as Bullet draws.
 */
#pragma once
// Private to the physics layer: collects Bullet's debug lines into our overlay list.
#include <LinearMath/btIDebugDraw.h>

#include <vector>

#include "engine/physics/DebugLine.h"

namespace engine {

class PhysicsDebugDraw final : public btIDebugDraw {
 public:
  explicit PhysicsDebugDraw(std::vector<DebugLine>& out) : out_(out) {}

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override;
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                        const btVector3& colour) override;
  void reportErrorWarning(const char* warning) override;
  // Only lines are collected, so text is dropped.
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  // Must outlive this object; nothing here clears it.
  std::vector<DebugLine>& out_;
  int mode_ = DBG_DrawWireframe;
};

}  // namespace engine
