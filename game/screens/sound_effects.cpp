#include "game/screens/sound_effects.h"

#include "game/control/game_record.h"
#include "game/platform/console.h"

namespace {

// One step: the tone starts (or changes pitch) and runs on for ms; consecutive steps join
// without a gap because nothing stops the speaker between them.
void Step(unsigned hz, unsigned ms) {
  crt::Sound(hz);
  crt::Delay(ms);
}

// A rising run of steps from first, stepping by 10 Hz, each 200 ms long.
void RisingRun(unsigned first, int steps) {
  for (int i = 0; i < steps; ++i) Step(first + 10 * static_cast<unsigned>(i), 200);
  crt::NoSound();
}

}  // namespace

void PlayClick() {
  if (!game.soundSwitch) return;
  for (int i = 1; i <= 3; ++i) Step(200, 10);
  crt::NoSound();
}

void PlayBuzz() {
  if (!game.soundSwitch) return;
  for (int i = 1; i <= 20; ++i) Step(200, 100);
  crt::NoSound();
}

void PlayWinTune() {
  if (!game.soundSwitch) return;
  RisingRun(110, 10);
}

void PlayBlackjackTune() {
  if (!game.soundSwitch) return;
  RisingRun(110, 20);
}

void PlayPushTune() {
  if (!game.soundSwitch) return;
  for (int repetition = 0; repetition < 3; ++repetition) {
    RisingRun(210, 4);
    // The silent steps ask for 0 Hz, which the speaker ignores: true silence.
    for (int i = 0; i < 4; ++i) Step(0, 200);
    crt::NoSound();
  }
}
