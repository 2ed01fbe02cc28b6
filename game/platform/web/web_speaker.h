// The PC speaker as a square wave through WebAudio. The game reports each change with its
// time on the game's clock; the change is scheduled on the audio clock a fixed latency later,
// keeping its distance from the changes before it, so a tone lasts exactly as long as the
// game held it, however the browser scheduled the game meanwhile.
#pragma once

#include <cstdint>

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
  bool anchored_ = false;
  double anchorAudio_ = 0;  // the audio time at which anchorUs_ plays
  std::uint64_t anchorUs_ = 0;
  double lastTarget_ = 0;
  unsigned hz_ = 0;
};

}  // namespace web
