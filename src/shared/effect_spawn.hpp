#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

// Plays a copy of an effect template (particles, a sound) at a place with no rotation. Copies
// that have played out are taken again instead of making new ones, so an effect that recurs in
// play costs nothing once as many copies as ever play at once exist.
qw::GameObject& SpawnEffect(qw::GameObject& effectTemplate, qw::Vector3 position);
// The same, turned and placed under a parent (kept at that world position).
qw::GameObject& SpawnEffect(qw::GameObject& effectTemplate, qw::Vector3 position, qw::Quaternion rotation,
                            qw::GameObject* parent);

// Makes copies of an effect ready, switched off, so that its first plays in a run take them
// instead of copying the template in the middle of play.
void PrewarmEffect(qw::GameObject& effectTemplate, int copies);

// Gives every renderer of the effect this draw order, e.g. to draw it over everything.
void SetEffectRenderQueue(qw::GameObject& effect, int queue);
