// The PC-speaker effects; all block, and are silent and instant with the sound switch off.
#pragma once

void PlayClick();
void PlayBuzz();
void PlayWinTune();
void PlayBlackjackTune();
void PlayPushTune();
