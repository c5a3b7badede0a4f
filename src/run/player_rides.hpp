#pragma once
// What the bunny does when a pickup starts a ride; scr_player's ActivateKangaroo and ActivateOwl
// are defined beside these.

class scr_player;

// A kangaroo pickup: stronger launches until the bunny's scr_kangaroo ends the ride.
void StartKangarooRide(scr_player& bunny);
// An owl pickup: a steady climb until the bunny's scr_owl ends the flight.
void StartOwlFlight(scr_player& bunny);
