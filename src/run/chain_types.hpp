#pragma once

// Registers the climb's component types: the platform chain, the rides' timers and the water.
void RegisterChainTypes();
