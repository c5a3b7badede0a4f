#include "platform/sdk/active_game_services.hpp"

#include "platform/sdk/offline_game_services.hpp"

namespace qw {

namespace {

GameServices* gBound = nullptr;

OfflineGameServices& Offline() {
    static OfflineGameServices offline;
    return offline;
}

}  // namespace

void ActiveGameServices::Bind(GameServices* services) {
    gBound = services;
}

GameServices* ActiveGameServices::Bound() {
    return gBound;
}

GameServices& ActiveGameServices::Get() {
    return gBound ? *gBound : Offline();
}

}  // namespace qw
