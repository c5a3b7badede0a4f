/*
 * Defines the shared control choice, which starts out as touch.
 */
#include "shared/control_choice.hpp"

ControlChoice::controlType ControlChoice::currentController = controlType::touch;
