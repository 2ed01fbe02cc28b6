// "/DEBUG" and "/CHEAT".
#pragma once

#include <cstdint>

void ShowClickCoordinates(std::int16_t x, std::int16_t y);
// Works on the card at game.shoeIndex, before it is counted.
void CheatModeHook();
