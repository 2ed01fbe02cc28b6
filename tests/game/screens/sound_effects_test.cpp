/*
 * Plays each sound effect on a simulated speaker and clock, then compares the recorded tones, the
 * time passed and the speaker's final state. The sound switch in the game record decides between
 * the full effect and none at all.
 */
#include "game/screens/sound_effects.h"

#include <string>

#include "game/control/game_record.h"
#include "game/platform/console.h"
#include "tests/support/headless_test.h"

namespace {

class SoundEffectsTest : public HeadlessTest {};

struct Effect {
  const char* name;
  void (*play)();
  // Each tone is frequency/milliseconds, with - for a silence between tones.
  std::string tones;
  unsigned long long ms;
};

// Rising(110, 3) gives "110/200 120/200 130/200", which lasts 600 ms.
std::string Rising(int first, int steps) {
  std::string out;
  for (int i = 0; i < steps; ++i) {
    if (i) out += ' ';
    out += std::to_string(first + 10 * i) + "/200";
  }
  return out;
}

// The push tune adds up to 4800 ms: three runs of four 200 ms tones and three silences of 800 ms.
const Effect kEffects[] = {
    // Steps of the same pitch join into one continuous tone.
    {"click", PlayClick, "200/30", 30},
    {"buzz", PlayBuzz, "200/2000", 2000},
    {"win", PlayWinTune, Rising(110, 10), 2000},
    {"blackjack", PlayBlackjackTune, Rising(110, 20), 4000},
    {"push", PlayPushTune,
     // its last 800 ms of silence end the effect, after the last tone
     Rising(210, 4) + " -/800 " + Rising(210, 4) + " -/800 " + Rising(210, 4), 4800},
};

TEST_F(SoundEffectsTest, EachEffectPlaysItsStepsAndLeavesTheSpeakerOff) {
  for (const Effect& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    game.soundSwitch = true;
    const auto start = machine.NowMs();
    effect.play();
    EXPECT_EQ(machine.NowMs() - start, effect.ms);
    EXPECT_EQ(crt::SpeakerFrequency(), 0u);
    EXPECT_EQ(machine.TakeTones(), effect.tones);
  }
}

TEST_F(SoundEffectsTest, WithTheSwitchOffEveryEffectIsSilentAndInstant) {
  game.soundSwitch = false;
  for (const Effect& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    const auto start = machine.NowMs();
    effect.play();
    EXPECT_EQ(machine.NowMs(), start);
    EXPECT_EQ(machine.TakeTones(), "");
  }
}

TEST_F(SoundEffectsTest, AnEffectDoesNotReadTheKeyboard) {
  game.soundSwitch = true;
  crt::PushKey('d');
  PlayBuzz();
  // The key queued before the effect must still be there: a sound may not swallow the player's
  // input.
  ASSERT_TRUE(crt::KeyPressed());
  EXPECT_EQ(crt::ReadKey(), 'd');
}

}  // namespace
