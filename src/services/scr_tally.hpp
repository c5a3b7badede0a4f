#pragma once
// Starts the analytics SDK and reports the sign-in event. The dependency check answers off the main
// loop and may answer after this component is gone, so everything it runs is static and reaches only
// the analytics SDK.
#include <atomic>

#include "platform/core/component.hpp"

class scr_tally : public qw::Component {
  public:
    // Set once the analytics SDK is configured; written from the check's thread.
    static std::atomic<bool> tallyInitialized;

    void Start() override;

    static void InitializeTally();
    static void AnalyticsLogin();
};
