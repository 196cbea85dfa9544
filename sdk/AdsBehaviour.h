#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace sdk {

// What the person in front of a shown full-screen ad does (headless, by setting).
enum class ViewerBehaviour { WatchesToEnd, ClosesEarly };

// How the ads stand-in behaves: timing, fill, the viewer, consent and injected failures.
struct AdsBehaviour {
  double callbackDelaySeconds = 0.05;  ///< wall seconds before any callback is delivered
  double loadDelaySeconds = 0.5;       ///< wall seconds a load takes
  double fillRate = 1.0;               ///< chance a load returns an ad, 0..1
  std::map<std::string, double> fillRateByUnit;     ///< per ad-unit id, overrides fillRate
  std::map<std::string, int> loadFailuresByUnit;    ///< the next n loads fail (-1: all of them)
  std::set<std::string> failToOpenUnits;            ///< showing these fails to open
  ViewerBehaviour viewer = ViewerBehaviour::WatchesToEnd;
  double adSeconds = 5.0;  ///< length of a full-screen ad (the card's countdown)
  bool consentRequired = false;
  std::string consentInfoError;  ///< non-empty: the consent-information update fails with it
  std::string consentFormError;  ///< non-empty: the consent form fails with it
  std::int64_t paidValueMicros = 1500;
  std::string currencyCode = "USD";
  std::uint32_t seed = 1;  ///< fill draws are repeatable
};

}  // namespace sdk
