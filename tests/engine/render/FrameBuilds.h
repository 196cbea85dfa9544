#pragma once
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatches.h"

namespace render_testing {

// Builds n frames in a row (the batches count frames by builds) and returns the last.
inline engine::RenderFrame BuildFrames(int n) {
  engine::RenderFrame frame;
  for (int i = 0; i < n; ++i) frame = engine::RenderFrameBuilder::Build(engine::RenderWorld::Current(), 1280, 720);
  return frame;
}

// Enough builds for still objects to have settled into their batches.
inline constexpr int kSettled = engine::StaticBatches::kSettleFrames + 1;

}  // namespace render_testing
