// The wager box, the score field and the sound indicator.
#pragma once

#include <string>

void ShowWager(double wager);
void ShowScore();
void ShowSoundIndicator();

// A whole number of the value (rounded, halves away from zero), right-aligned in a field of
// width characters; a longer number gets the characters it needs.
std::string FormatAmount(double value, int width);
