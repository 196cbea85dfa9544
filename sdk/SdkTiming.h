#pragma once

namespace sdk {

// What an SDK stand-in's delays count: wall seconds (a window run), or the game clock the app
// reports every frame (headless and screenshot runs, which must repeat exactly).
enum class SdkTiming { WallClock, GameClock };

}  // namespace sdk
