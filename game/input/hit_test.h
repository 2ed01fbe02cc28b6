// Clicks become command letters.
#pragma once

#include <cstdint>

#include "game/control/command_letters.h"

// Runs the command of a pending left-button press through dispatch (from the mouse);
// dispatch's result, else false. A right-button release is left in the latch.
bool MousePoll(CommandRunner dispatch);
// The command letter of the button under (x, y), edges inclusive; 'X' for none.
char HitTest(std::int16_t x, std::int16_t y);
