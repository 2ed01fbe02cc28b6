// The PC speaker as a square wave through WebAudio. The game reports each change with its
// time on the game's clock; the change is scheduled on the audio clock a fixed latency later,
// keeping its distance from the changes before it, so a tone lasts exactly as long as the
// game held it, however the browser scheduled the game meanwhile.
#pragma once

#include <cstdint>

#include "game/platform/web/tone_schedule.h"

namespace web {

class WebSpeaker {
 public:
  // Browsers allow sound only from a key press or a click: call it from one. False (and
  // silent from then on) without audio output.
  bool Open();
  bool IsOpen() const { return open_; }
  // The speaker changed at changeUs on the game's clock to hz (0 = off); nowUs is that
  // clock now.
  void Change(std::uint64_t changeUs, unsigned hz, std::uint64_t nowUs);

 private:
  bool open_ = false;
  bool tried_ = false;
  // A lead that must exceed the game's jitter between a change and its report (a click is
  // 30 ms); clocks drifted apart by more than 15 ms re-align at the next change after a
  // silence.
  ToneSchedule schedule_{0.05, 0.015};
};

}  // namespace web
