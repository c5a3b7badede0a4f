#pragma once
// The run counters of carrots, chickens and turtles and the achievements they earn. Each takes
// the counter as it reads after the increment: the unlock whose threshold it equals, then one
// step on each step achievement.

void ReportCarrotCount(int collected);
void ReportChickenCount(int stomped);
void ReportTurtleCount(int stomped);
