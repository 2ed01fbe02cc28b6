// The square-wave speaker on an SDL audio device. Without a device the game runs silently.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "game/platform/square_wave_speaker.h"

namespace sdl {

class SdlSpeaker {
 public:
  using Clock = std::function<std::uint64_t()>;  // the game clock in microseconds
  ~SdlSpeaker() { Close(); }
  // False (and silent from then on) when no audio device can be opened.
  bool Open(Clock clock);
  void Change(std::uint64_t gameUs, unsigned hz);
  void Close();

 private:
  static void Fill(void* self, Uint8* stream, int bytes);
  Clock clock_;
  std::unique_ptr<SquareWaveSpeaker> wave_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl
