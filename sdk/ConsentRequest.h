#pragma once

namespace sdk {

// Parameters of a consent-information update.
struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
};

}  // namespace sdk
