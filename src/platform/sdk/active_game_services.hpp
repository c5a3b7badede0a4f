#pragma once
// The game-services provider the game reaches, a static seam over a bound provider (not owned), like
// the preferences store. With none bound, an offline stand-in answers. Main thread only.
#include "platform/sdk/game_services.hpp"

namespace qw {

class ActiveGameServices {
  public:
    // nullptr unbinds. Handlers still queued in the old provider stay there.
    static void Bind(GameServices* services);
    static GameServices* Bound();
    // The bound provider, or the offline stand-in.
    static GameServices& Get();
};

}  // namespace qw
