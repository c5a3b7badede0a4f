#pragma once
// The analytics provider the game reaches, shared so that a continuation still running on another
// thread keeps the provider it started with alive. Safe from any thread. With none bound, a
// stand-in answers whose dependencies are never available.
#include <memory>

#include "platform/sdk/analytics.hpp"

namespace qw {

class ActiveAnalytics {
  public:
    // nullptr unbinds.
    static void Bind(std::shared_ptr<Analytics> analytics);
    static std::shared_ptr<Analytics> Bound();
    // The bound provider, or the stand-in; never null.
    static std::shared_ptr<Analytics> Get();
};

}  // namespace qw
