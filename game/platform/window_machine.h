// What every window machine (SDL2, Win32, the web page) does alike: the waits, the chaining
// of the game's timed steps, the time each speaker change is stamped with, and the answers
// that are the same in every window. A backend supplies only its clock, its event pump, its
// wait until a deadline (presenting the frames that fall due), and its speaker.
#pragma once

#include <cstdint>

#include "game/platform/machine.h"
#include "game/platform/wait_policy.h"

namespace platform {

class WindowMachine : public Machine, protected EventSource {
 public:
  // A Sleep that starts at most this long after the previous one ended is timed from that
  // end, and the speaker changes made in between are stamped there, so a click of three
  // 10 ms steps is asked for exactly 30 ms however late each wake-up comes within it. With
  // every core busy a wake-up came up to 38 ms late (Wine's message wait; SDL's about 8 ms):
  // 50 ms covers that. A step whose end has passed already returns at once, so the chain
  // catches up with the clock and never runs ahead of it; the speaker places each change
  // relative to the one before, so stamps that far back keep their tones' lengths. A pause
  // longer than this (the game at work, a machine stopped) starts the chain afresh from now.
  static constexpr std::uint64_t kStepSlackUs = 50000;

  std::uint64_t NowMs() final { return NowUs() / 1000; }
  void Sleep(unsigned ms) final { waits_.Sleep(ms); }
  void SleepBeforeLook(unsigned ms) final { waits_.SleepBeforeLook(ms); }
  void Idle() final { waits_.Idle(); }
  void SpeakerChanged(unsigned hz) final {
    SpeakerChangedAt(waits_.StepTimeUs(), hz);
    waits_.SpeakerChanged(hz);
  }
  // A window always has a pointing device: the system's pointer is the mouse.
  bool MousePresent() final { return true; }

 protected:
  // earlyWhileSoundingUs: while a tone sounds, each Sleep gives the game its turn this long
  // before the step's end (WaitPolicy), for a backend whose speaker would otherwise get the
  // change that ends a tone after the buffer that must hold it is filled.
  explicit WindowMachine(std::uint64_t earlyWhileSoundingUs = 0)
      : waits_{*this, kStepSlackUs, earlyWhileSoundingUs} {}
  // The backend delivered input for the game (a key, a click, a close request).
  void InputArrived() { waits_.InputArrived(); }
  // The speaker changed to hz (0: silence) at stepUs on the game's clock in microseconds,
  // which is where the game's timed steps stand: at most kStepSlackUs before now.
  virtual void SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) = 0;

 private:
  WaitPolicy waits_;
};

}  // namespace platform
