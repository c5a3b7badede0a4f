#pragma once

// The run's reports to the player profile and the achievements, kept together so the run reaches
// them in one place.

// Full speed reached: counts it in the profile and reports the insane-speed unlock.
void ReportMaxSpeedReached();
// The full-speed announcement: one step on each of the five speed achievements.
void ReportFullSpeedAnnounced();
