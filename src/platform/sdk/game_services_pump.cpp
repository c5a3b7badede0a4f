/*
 * Has the active game-services provider deliver its due handlers each frame.
 */
#include "platform/sdk/game_services_pump.hpp"

#include "platform/sdk/active_game_services.hpp"

namespace qw {

void GameServicesPump::BeginFrame(Engine&) {
    ActiveGameServices::Get().Pump();
}

}  // namespace qw
