// The end of a hand: the move to split hand 2, the house's turn and the settlement.
#pragma once

#include <cstdint>

// The action of Stay, and the common end of Take, Double and Split.
void EndOfHand();
void StayCommand();
// Turns the hole card and draws to 17; returns the main result and leaves the split results
// in the game record (1 the house wins, -1 the player wins, 0 a push).
std::int16_t HousePlay();
