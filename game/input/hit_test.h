// Clicks become command letters.
#pragma once

#include <cstdint>

// Runs the command of a pending left-button press; the dispatcher's result, else false.
// A right-button release is left in the latch.
bool MousePoll();
// The command letter of the button under (x, y), edges inclusive; 'X' for none.
char HitTest(std::int16_t x, std::int16_t y);
