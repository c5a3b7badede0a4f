#pragma once

// Registers the run scene's component types (and the market panel's) with the registry.
void RegisterRunTypes();
