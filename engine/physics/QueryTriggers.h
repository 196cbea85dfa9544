#pragma once

namespace engine {

// Whether one query sees trigger colliders. UseDefault follows the world's setting
// (PhysicsWorld::QueriesHitTriggers, on unless changed).
enum class QueryTriggers { UseDefault, Collide, Ignore };

}  // namespace engine
