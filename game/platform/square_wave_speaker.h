// The PC speaker as a square-wave generator. The game thread reports each change of the
// speaker with its time on the game's clock; the audio thread plays the changes a fixed
// latency later, sample-exact relative to each other, so a tone lasts exactly as long as the
// game held it, however the game thread was scheduled meanwhile.
//
// Where the game's clock falls in the stream is taken from the buffers of the last tenth of
// a second: the one asked for furthest ahead of the clock. Audio callbacks come irregularly
// (a sound server asks for two buffers at once, then none for a while), and measured from
// each callback alone a change would need a lead of that irregularity on top of a buffer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

class SquareWaveSpeaker {
 public:
  struct Settings {
    int sampleRate = 48000;
    unsigned latencyMs = 40;  // must exceed the longest wait between two buffers
    float volume = 0.14f;     // of full scale: a speaker, not an alarm
    float rampMs = 1.0f;      // attack and release, against clicks at the edges
    float lowPassHz = 3500;   // takes the edge off the square without dulling it
    // When the audio clock and the game clock have drifted apart by more than this, the
    // next change after a silence re-aligns them.
    unsigned realignMs = 15;
    // The most of a late report that the lead grows by.
    unsigned maxLateMs = 30;
  };

  explicit SquareWaveSpeaker(const Settings& settings);

  // Game thread: the speaker changed at gameUs (the game's clock, in microseconds) to hz
  // (0 = off), reported at nowUs: later than gameUs when the game woke up late from the step
  // before, which the lead then covers from the next silence on.
  void Change(std::uint64_t gameUs, unsigned hz, std::uint64_t nowUs);
  void Change(std::uint64_t gameUs, unsigned hz) { Change(gameUs, hz, gameUs); }

  // Audio thread: the next count samples of the stream; nowUs is the game clock now.
  void Render(std::int16_t* out, std::size_t count, std::uint64_t nowUs);

  const Settings& settings() const { return settings_; }

  // Audio thread, on a stream just restarted: count samples of silence queued ahead of the
  // first buffer that plays changes, so that those are placed behind what is queued.
  void Prime(std::int16_t* out, std::size_t count, std::uint64_t nowUs);

  // A new stream at another rate and lead (a device opened again). Only while no audio
  // thread renders; changes not yet played are kept and play in the new stream.
  void Restart(int sampleRate, unsigned latencyMs);
  // Any thread: how long the speaker has been silent with nothing left to play, as of
  // nowUs on the game clock; 0 while it sounds or a change waits.
  std::uint64_t QuietForUs(std::uint64_t nowUs);

  // Silence for this long lets the device rest (closed or paused), so that an idle game wakes
  // nothing up. A deal's pauses between its sounds are shorter: it never waits for a device.
  static constexpr std::uint64_t kRestAfterQuietUs = 3'000'000;
  // Any thread: whether the device may rest now, nowUs being the game clock.
  bool MayRest(std::uint64_t nowUs) { return QuietForUs(nowUs) >= kRestAfterQuietUs; }

 private:
  struct Pending {
    std::uint64_t gameUs;
    unsigned hz;
    std::uint64_t lateUs;  // reported this long after gameUs
  };
  struct Scheduled {
    std::int64_t sample;
    unsigned hz;
  };
  std::int64_t FreshTarget(std::uint64_t gameUs) const;
  std::int64_t UsToSamples(std::int64_t us) const;
  void NoteQuiet(bool quiet, std::uint64_t nowUs);
  // Notes how far ahead of the game's clock this buffer starts, in samples.
  void NoteAhead(std::uint64_t nowUs);
  // Notes how late a change was reported; the lead covers the latest of the last while.
  void NoteLate(const Pending& change);
  std::int64_t LateSamples() const;

  Settings settings_;
  std::mutex mutex_;
  std::deque<Pending> incoming_;  // guarded by mutex_

  // Audio thread only.
  std::vector<Pending> taken_;
  std::deque<Scheduled> scheduled_;
  bool anchored_ = false;
  std::int64_t anchorSample_ = 0;  // the sample at which anchorUs_ plays
  std::uint64_t anchorUs_ = 0;
  std::int64_t lastTarget_ = 0;
  std::int64_t streamSample_ = 0;  // samples rendered so far
  struct Ahead {
    std::uint64_t nowUs;
    std::int64_t samples;
  };
  // The buffers of the last tenth of a second that were furthest ahead, each one further than
  // all that came after it: the front is the furthest.
  std::deque<Ahead> ahead_;
  struct Late {
    std::uint64_t gameUs;
    std::uint64_t lateUs;
  };
  // The latest reports of the last few seconds, each later than all that came after it: the
  // front is the latest.
  std::deque<Late> late_;
  unsigned hz_ = 0;      // what the speaker is asked to play now
  unsigned toneHz_ = 0;  // the pitch still sounding while a release fades
  double phase_ = 0;     // position in the wave's period, 0 to 1
  float gain_ = 0;
  float filtered_ = 0;
  std::atomic<bool> sounding_{true};  // as of the last buffer rendered
  std::atomic<std::uint64_t> quietSinceUs_{0};
};

}  // namespace platform
