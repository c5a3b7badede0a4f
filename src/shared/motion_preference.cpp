/*
 * Defines the shared flag, off until something sets it.
 */
#include "shared/motion_preference.hpp"

bool MotionPreference::reduced = false;
