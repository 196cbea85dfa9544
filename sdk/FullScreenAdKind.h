/*
 * Names the three kinds of full-screen ad, tells the two that carry a reward from the plain one,
 * and gives each a fixed text.
 */
#pragma once

namespace sdk {

enum class FullScreenAdKind { Interstitial, Rewarded, RewardedInterstitial };

inline bool IsRewardedKind(FullScreenAdKind kind) { return kind != FullScreenAdKind::Interstitial; }

inline const char* ToString(FullScreenAdKind kind) {
  switch (kind) {
    case FullScreenAdKind::Interstitial: return "interstitial";
    case FullScreenAdKind::Rewarded: return "rewarded";
    case FullScreenAdKind::RewardedInterstitial: return "rewarded_interstitial";
  }
  return "?";
}

}  // namespace sdk
