#pragma once
// Switching chain objects on and off with their children.
#include "platform/core/component.hpp"

// Sets the own active flag of the object and of every descendant.
void SetActiveWithDescendants(qw::GameObject& object, bool active);

// How the chain brings a platform back: a rock with everything it holds (its pieces may have been
// switched off with it), any other platform alone, so its children keep their own flags.
void ActivateForChain(qw::GameObject& platform);

inline constexpr const char* kRockTag = "PlatformRock";
inline constexpr const char* kCloudTag = "PlatformCloud";
