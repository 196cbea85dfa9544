#pragma once

namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

// The looks of the city's spawned actors, built from shaped parts on joints with a rig: the
// enemy walker (a squat robot with a scanning red eye, legs that stride with its pace) and the
// traffic car (in one of a few paints, its wheels rolling with the distance). Each returns its
// main part, the renderer that stands for the actor.
class ActorBody {
 public:
  // On an actor whose origin stands 0.9 m above the ground.
  static engine::Renderer& Walker(engine::SceneObject& actor);
  // On an actor whose origin stands 0.6 m above the ground; `paint` picks the colour.
  static engine::Renderer& Car(engine::SceneObject& actor, unsigned paint);
};

}  // namespace game
