#pragma once

namespace engine {

// Where a runtime system runs within each frame phase (input, world step, animation, present,
// scene loaded / unloading). The runtime keeps its systems sorted by this, so the order does not
// depend on who registered what first. Systems of one place run in registration order.
enum class SystemOrder : int {
  // The front end's own systems (SDK clock, ad card, bots) and tests' systems: they see the
  // frame's input first, so the ad card can take the presses meant for it.
  FrontEnd = 0,
  // Routes presses, clicks and gamepad focus (input); paints the canvases (present).
  Ui,
  // Named axes and buttons from the raw input and the on-screen controls, after the UI has
  // routed the touches (input).
  TouchInput,
  // Steps the world and delivers its buffered contacts (world step).
  Physics,
  // Animators: events, IK, root motion (animation).
  Animation,
  // The crowd moves after the frame callbacks gave the orders (animation); the surface is baked
  // when a scene goes live (scene loaded).
  Navigation,
  // Tweens step after the animators, so a tween on an animated part wins (animation).
  Tweens,
  // Headless runs: reports the panels and texts the UI showed this frame (present).
  UiChangeLog,
  // Mixes after everything that could start or stop a sound (present).
  Audio,
};

const char* ToString(SystemOrder order);

}  // namespace engine
