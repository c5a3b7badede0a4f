#pragma once
// What every carrot, creature and pickup of a run asks about the bunny.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The bunny is known by its layers alone: 9 while falling and squashing, 12 while rising.
bool IsBunny(const qw::GameObject& other);

// The bunny's score now; 0 while there is no bunny.
int BunnyScore();

// Tutorial labels are shown only early in a run: on below the limit, off from it on. They keep
// clear of the run's displays (see KeepTutorialLabelClear).
void ShowTutorialEarly(const qw::Ref<qw::GameObject>& label);

// The words of a tutorial label and of its shadow stay whole inside the view and fade out before
// they run under the bar of displays along the top of the view.
void KeepTutorialLabelClear(const qw::Ref<qw::GameObject>& label);
