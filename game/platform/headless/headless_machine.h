// The test machine: a virtual clock, scripted input and everything kept for inspection.
// No real time passes: Sleep jumps the clock, and each idle turn (KeyPressed finding no
// key) advances it by 1 ms, so the game's busy waits end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/machine.h"

namespace headless {

// Thrown by Exit so that a test or the scripted-run tool regains control.
struct ProgramExit {
  int code;
};

// Thrown when the clock passes the watchdog's limit without MarkProgress being called.
struct Stuck {
  std::uint64_t timeMs;
};

class HeadlessMachine : public platform::Machine {
 public:
  std::uint64_t NowMs() override { return now_; }
  void Sleep(unsigned ms) override;
  void Idle() override;
  void SpeakerChanged(unsigned hz) override;
  void PointerVisibilityChanged(bool visible) override { pointerVisible_ = visible; }
  bool MousePresent() override { return mousePresent_; }
  [[noreturn]] void Exit(int code) override;

  void SetMousePresent(bool present) { mousePresent_ = present; }
  bool PointerVisible() const { return pointerVisible_; }

  // Called at every idle turn, before the clock advances by 1 ms. It may deliver input,
  // run the timed actions' bookkeeping, or throw to stop the program.
  std::function<void()> onIdle;
  // The length of the Sleep that came right before the current idle turn; 0 when the
  // call before it was another idle turn (a loop polling without pausing).
  unsigned SleepBeforeIdle() const { return sleepBeforeIdle_; }

  // Runs action once the virtual clock reaches timeMs (during a Sleep or an idle turn);
  // actions due at the same time run in the order they were added. An action may add
  // further actions. A time already past runs at the next Sleep or idle turn.
  void At(std::uint64_t timeMs, std::function<void()> action);
  std::size_t PendingActions() const { return timed_.size(); }

  // Watchdog: if the clock would pass the last MarkProgress by more than limitMs,
  // it stops there and Stuck is thrown. 0 (the default) switches it off.
  void SetStuckLimit(std::uint64_t limitMs) { stuckLimit_ = limitMs; }
  void MarkProgress() { lastProgress_ = now_; }

  // The speaker's stretches since the previous call: "F/MS" for MS ms at F Hz and "-/MS"
  // for a silence between two stretches, separated by single blanks; "" when none.
  // A pitch change ends one stretch and starts the next without a silence.
  std::string TakeTones();
  // Long runs that never look at the tones switch the log off to keep memory flat.
  void SetRecordTones(bool record);
  unsigned SpeakerHz() const { return speakerHz_; }

  // Counters for benchmarks.
  std::uint64_t IdleTurns() const { return idleTurns_; }
  std::uint64_t Sleeps() const { return sleeps_; }

 private:
  void AdvanceTo(std::uint64_t target);
  std::uint64_t now_ = 0;
  bool mousePresent_ = true;
  bool pointerVisible_ = false;
  unsigned sleepBeforeIdle_ = 0;
  struct Timed {
    std::uint64_t time;
    std::function<void()> action;
  };
  std::vector<Timed> timed_;  // sorted by time, insertion order within a time
  std::uint64_t stuckLimit_ = 0;
  std::uint64_t lastProgress_ = 0;
  struct Change {
    std::uint64_t time;
    unsigned hz;
  };
  std::vector<Change> speakerLog_;
  bool logStartsCarried_ = false;  // the log's first entry continues a stretch already reported
  bool recordTones_ = true;
  unsigned speakerHz_ = 0;
  std::uint64_t idleTurns_ = 0;
  std::uint64_t sleeps_ = 0;
};

}  // namespace headless
