// How a window machine spends the game's waits: a Delay lasts its time, a loop that only
// input can end sleeps until input comes in, and everything else gets its turn at once. The
// backend supplies its clock and its event loop; the decisions are made here, once for every
// window.
#pragma once

#include <cstdint>

namespace platform {

// A backend's clock and event loop, as the wait policy uses them.
class EventSource {
 public:
  static constexpr std::uint64_t kForever = ~std::uint64_t{0};

  virtual ~EventSource() = default;
  // The game's clock in microseconds.
  virtual std::uint64_t NowUs() = 0;
  // Handles the events that have come in, without waiting, and shows a frame that is due.
  virtual void PumpEvents() = 0;
  // Handles the events that have come in; when there are none, waits for one until deadlineUs
  // at the latest (kForever: no limit), showing the frames that fall due meanwhile. It may
  // return early (an event, a frame to show): callers ask again. With a deadline already
  // passed it only handles what has come in, still giving the system its turn.
  virtual void WaitForEventsUntil(std::uint64_t deadlineUs) = 0;
};

class WaitPolicy {
 public:
  // stepSlackUs: a Sleep that starts at most this long after the previous one ended is
  // measured from that end, so that a machine that wakes late does not make the game's timed
  // steps drift; 0 measures every Sleep from now.
  // earlyWhileSoundingUs: while a tone sounds, a Sleep gives the game its turn this long
  // before the step's end, which stays where the step and the next change are timed: the
  // change that ends or follows the tone reaches the speaker ahead of its time even when
  // the thread wakes late. The game never runs further than this ahead of the clock.
  explicit WaitPolicy(EventSource& events, std::uint64_t stepSlackUs = 0,
                      std::uint64_t earlyWhileSoundingUs = 0)
      : events_(events), stepSlackUs_(stepSlackUs), earlyWhileSoundingUs_(earlyWhileSoundingUs) {}

  // Machine::Sleep: let ms pass.
  void Sleep(unsigned ms);
  // Machine::SleepBeforeLook: the pause of a loop that only input can end.
  void SleepBeforeLook(unsigned ms);
  // Machine::Idle: KeyPressed found no key waiting.
  void Idle();
  // The backend delivered input for the game (a key, a click, a close request).
  void InputArrived() { ++inputs_; }
  // The speaker changed to hz (0: silence).
  void SpeakerChanged(unsigned hz) { sounding_ = hz != 0; }
  // Where the game's timed steps stand: the end of the last Sleep while the game goes straight
  // on from it (within the slack, or before that end when the Sleep gave its turn early),
  // otherwise now. Speaker changes are placed at this time.
  std::uint64_t StepTimeUs();

 private:
  // Until input comes in.
  void WaitForInput();

  EventSource& events_;
  std::uint64_t stepSlackUs_;
  std::uint64_t earlyWhileSoundingUs_;
  bool sounding_ = false;
  bool stepping_ = false;  // the game went on from the last Sleep, which ended at stepEndUs_
  std::uint64_t stepEndUs_ = 0;
  bool sleptSinceIdle_ = true;      // the game waited since it last found no key
  std::uint64_t inputs_ = 0;        // input delivered to the game so far
  std::uint64_t inputsAtLook_ = 0;  // ... when the last pause before a look ended
};

}  // namespace platform
