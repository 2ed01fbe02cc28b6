// The square-wave speaker on the Windows wave output. An audio thread keeps a few short
// buffers queued and fills each one as it comes back. After a few seconds of silence the
// device rests: it gives its buffers back and none is queued again, so that neither it nor
// the thread wakes up for nothing; the next tone queues them afresh. Without a device the
// game runs silently.
//
// Environment hook, for tests (it changes nothing the player hears):
//   CARDOVAN_TONE_LOG=FILE  appends "tone WALL_US HZ" for each change of the speaker, WALL_US
//                           being the time it is placed at, on the wall clock in
//                           microseconds since 1970.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/platform/square_wave_speaker.h"

namespace win32 {

class WaveOutSpeaker {
 public:
  using Clock = std::function<std::uint64_t()>;  // the game clock in microseconds
  WaveOutSpeaker() = default;
  WaveOutSpeaker(const WaveOutSpeaker&) = delete;
  WaveOutSpeaker& operator=(const WaveOutSpeaker&) = delete;
  ~WaveOutSpeaker() { Close(); }

  // False (and silent from then on) when no wave output device can be opened. clock must be
  // safe to call from another thread.
  bool Open(Clock clock);
  void Change(std::uint64_t gameUs, unsigned hz);
  void Close();

 private:
  struct Buffer {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
  };
  void Run();
  void Fill(Buffer& buffer);
  // Audio thread: stops the device in a silence; starts it again for a change.
  void Rest();
  void Wake();

  Clock clock_;
  std::unique_ptr<platform::SquareWaveSpeaker> wave_;
  HWAVEOUT device_ = nullptr;
  HANDLE bufferDone_ = nullptr;  // signalled by the device whenever a buffer has played
  std::vector<Buffer> buffers_;
  std::size_t next_ = 0;  // the buffer the device gives back next
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> resting_{false};  // no buffer queued until a change comes
  std::FILE* toneLog_ = nullptr;
};

}  // namespace win32
