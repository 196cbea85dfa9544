#pragma once

namespace content {

// What sets one robot's build apart: its proportions, shoulder pads, head and antennae. The
// garage's four robots are the four builds; the city plays the same ones.
struct RobotBuild {
  enum class Pads { Block, Round, Wedge, Fin };
  enum class Head { Box, Dome, Crest, Wide };

  float hipHeight = 1.0f;    ///< the legs' length, hip to sole
  float legWidth = 0.3f;
  float torsoWidth = 1.0f;
  float torsoHeight = 0.85f;
  float torsoDepth = 0.6f;
  float armLength = 0.95f;   ///< shoulder to fist
  float armWidth = 0.26f;
  Pads pads = Pads::Block;
  float padSize = 0.46f;
  Head head = Head::Box;
  float headSize = 0.48f;
  int antennae = 1;

  // The build of garage robot `index` (0 to 3); others wrap round.
  static RobotBuild ForModel(int index);
};

}  // namespace content
