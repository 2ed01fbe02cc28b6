#include "game/display/indicators.h"

void ShowWager(double) {}
void ShowScore() {}
void ShowSoundIndicator() {}
