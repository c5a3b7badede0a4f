#pragma once

// The run's calls into the player profile, the control choice and the achievement reports, kept
// together so the run depends on them in one place.

// The control types of the control choice, in the same order.
enum class Steering { touch = 0, gamepad = 1, tilt = 2 };
Steering CurrentSteering();

// Full speed reached: counts it in the profile and reports the insane-speed unlock.
void ReportMaxSpeedReached();
// The full-speed announcement: one step on each of the five speed achievements.
void ReportFullSpeedAnnounced();
