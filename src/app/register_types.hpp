#pragma once

namespace qw::app {

// Registers every component type of the engine and the game with the registry, once.
void RegisterAllTypes();

}  // namespace qw::app
