#pragma once

// Registers the menu's component types and statics with the registry.
void RegisterMenuTypes();
