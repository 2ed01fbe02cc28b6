// The wager box, the score field and the sound indicator.
#pragma once

void ShowWager(double wager);
void ShowScore();
void ShowSoundIndicator();
