#pragma once
// Day tracking for the streak of consecutive days. A day is a full 24 hours since the play date was
// last saved, not a change of calendar date.

class scr_dayCheck {
  public:
    // Whole 24-hour periods since the stored play date, truncated toward zero (negative when the clock
    // was set back before it). 1 while the player plays for the first time. A play date that is missing
    // or cannot be read back counts as one day, with a line in the log.
    static int DaysPassedCheck();
    // The streak + 1, in memory only.
    static void AddContinuousDays();
    // Stores now as the play date, then the streak.
    static void SaveDays();
};
