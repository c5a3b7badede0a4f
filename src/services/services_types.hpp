#pragma once

// Registers the online services' component types and statics with the registry.
void RegisterServicesTypes();
