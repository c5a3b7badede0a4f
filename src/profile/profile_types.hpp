#pragma once

// Registers the profile's component types and statics with the registry.
void RegisterProfileTypes();
