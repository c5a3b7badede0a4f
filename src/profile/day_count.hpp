#pragma once
// The count behind the day check, on the profile's values as arguments: the profile's own load
// counts with it, and the day check, which reads the profile, wraps it.
#include <string>

// Whole 24-hour periods since the stored play date, truncated toward zero; 1 on the first play or
// for a play date that is missing or cannot be read back (said in the log when logUnreadable).
// lastPlayedDate takes the stored text.
int CountDaysSincePlayDate(bool firstTimePlaying, std::string& lastPlayedDate, bool logUnreadable);
