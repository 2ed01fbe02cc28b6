#include "game/screens/sound_effects.h"

void PlayClick() {}
void PlayBuzz() {}
void PlayWinTune() {}
void PlayBlackjackTune() {}
void PlayPushTune() {}
