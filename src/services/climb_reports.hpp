#pragma once
// The climb's counters in the player profile and the achievements they earn.

// A rock broke under the bunny: counter_rocksBroken and its unlocks and steps.
void ReportRockBroken();
// The bunny landed on a cloud: counter_cloudWalker and its unlocks and steps.
void ReportCloudLanding();
// A kangaroo ride began: counter_kangaroosRidden and its unlocks and steps.
void ReportKangarooRide();
// An owl flight began: counter_owlFlights (since launch) and its unlocks.
void ReportOwlFlight();
// A close call with the water, with the number of close calls of the run before this one;
// from the sixth on nothing is reported.
void ReportCloseCall(int before);
// The height unlocks the score has reached, lowest first; sent again every frame.
void ReportHeight(int score);
