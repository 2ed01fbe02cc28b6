// The square-wave speaker on an SDL audio device, with short buffers so that a tone is heard
// about as soon as the device allows. The device is open only while there is something to
// play: an open device wakes its thread hundreds of times a second even when it plays
// silence, paused or not. A keeper thread opens it when a tone comes (or when the player's
// input says one may come soon: a button's click follows its press by 600 ms) and closes it
// after a few seconds of silence; a tone that comes while it opens keeps its start and its
// length. Without a device the game runs silently.
//
// Environment hook, for benchmarks (it changes nothing the player hears):
//   CARDOVAN_TONE_LOG=FILE  appends "tone WALL_US HZ" for each change of the speaker, WALL_US
//                           being the time it is placed at, on the wall clock in
//                           microseconds since the epoch.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "game/platform/square_wave_speaker.h"

namespace sdl {

class SdlSpeaker {
 public:
  using Clock = std::function<std::uint64_t()>;  // the game clock in microseconds
  ~SdlSpeaker() { Close(); }
  // Starts the keeper, which opens the device once to learn whether there is one; without
  // one it says, in one line on stderr, that the game runs silent.
  void Start(Clock clock);
  // A tone may come soon: open the device ahead of it.
  void Prepare();
  void Change(std::uint64_t gameUs, unsigned hz);
  void Close();

 private:
  static void Fill(void* self, Uint8* stream, int bytes);
  void Keep();
  bool OpenDevice();
  void CloseDevice();
  void QuitSubsystem();

  Clock clock_;
  platform::SquareWaveSpeaker wave_{platform::SquareWaveSpeaker::Settings{}};
  SDL_AudioDeviceID device_ = 0;  // keeper thread only
  bool subsystemUp_ = false;      // keeper thread only, or after it ended
  std::FILE* toneLog_ = nullptr;
  std::atomic<bool> audioThreadRaised_{false};  // for the open device's thread

  std::mutex mutex_;
  std::condition_variable wake_;
  bool started_ = false;
  bool wanted_ = false;         // open the device (guarded by mutex_)
  bool stopping_ = false;       // guarded by mutex_
  bool silentForGood_ = false;  // no device: changes go nowhere (guarded by mutex_)
  std::thread keeper_;
};

}  // namespace sdl
