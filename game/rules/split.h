// A pair played as two hands.
#pragma once

#include <cstdint>

// The pair value of two aces: each split hand gets one card and the deal settles by itself.
constexpr std::int16_t kSplitAcesPairValue = 11;

// Split: the pair played as two hands, one after the other.
void SplitCommand();
// Hand 1 is over, whatever ended it: replay it narrow and start hand 2.
void MoveToHand2();
