#include "game/platform/window_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A window on a fake clock: every timed wait wakes up the given time after its deadline,
// as a busy machine wakes a thread late; the speaker keeps the times it is handed.
class FakeWindow : public platform::WindowMachine {
 public:
  struct NeverWakes {};
  struct Exited {};
  struct Change {
    std::uint64_t atUs;  // stamped
    unsigned hz;
    std::uint64_t madeUs;  // the clock when the game made it
  };

  // What a backend whose speaker needs it gives the game while a tone sounds.
  static constexpr std::uint64_t kEarlyUs = 20000;
  explicit FakeWindow(std::uint64_t earlyWhileSoundingUs = kEarlyUs)
      : WindowMachine(earlyWhileSoundingUs) {}

  std::uint64_t now = 0;
  std::vector<std::uint64_t> lateUs;  // one per wait, the last one for the rest
  std::vector<Change> changes;

  void Work(std::uint64_t us) { now += us; }
  void PointerVisibilityChanged(bool) override {}
  [[noreturn]] void Exit(int) override { throw Exited{}; }

 private:
  std::uint64_t NowUs() override { return now; }
  void PumpEvents() override {}
  void WaitForEventsUntil(std::uint64_t deadlineUs) override {
    if (deadlineUs == kForever) throw NeverWakes{};
    std::uint64_t late = lateUs.empty() ? 0 : lateUs[std::min(waits_, lateUs.size() - 1)];
    ++waits_;
    if (now < deadlineUs + late) now = deadlineUs + late;
  }
  void SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) override {
    changes.push_back({stepUs, hz, now});
  }
  std::size_t waits_ = 0;
};

// The click: a tone, three 10 ms steps, silence.
std::uint64_t ClickLengthUs(FakeWindow& window) {
  window.changes.clear();
  window.SpeakerChanged(1000);
  for (int step = 0; step < 3; ++step) window.Sleep(10);
  window.SpeakerChanged(0);
  return window.changes.at(1).atUs - window.changes.at(0).atUs;
}

TEST(WindowMachineTest, AClickLastsThreeStepsExactlyWhileEachWakeUpComesWithinTheSlack) {
  constexpr std::uint64_t kSlack = platform::WindowMachine::kStepSlackUs;
  struct Case {
    const char* name;
    std::vector<std::uint64_t> lateUs;
  };
  const std::vector<Case> cases = {
      {"on time", {0}},
      {"a busy machine's 1.5 ms", {1500}},
      {"late by the whole slack: the later steps catch up at once", {kSlack}},
      {"lateness that varies", {3000, 9000, 200, 7000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    window.now = 5'000'000;
    window.lateUs = c.lateUs;
    EXPECT_EQ(ClickLengthUs(window), 30000u);
    // The tone starts where the game is when it asks: the first step is timed from then.
    EXPECT_EQ(window.changes.at(0).atUs, 5'000'000u);
  }
}

TEST(WindowMachineTest, AWakeUpLaterThanTheSlackRestartsTheChainFromNow) {
  constexpr std::uint64_t kSlack = platform::WindowMachine::kStepSlackUs;
  constexpr std::uint64_t kEarly = FakeWindow::kEarlyUs;
  FakeWindow window;
  window.now = 5'000'000;
  // Woken from the early turn so late that the step's end is more than the slack ago.
  window.lateUs = {kEarly + kSlack + 1};
  window.SpeakerChanged(1000);
  window.Sleep(30);
  EXPECT_EQ(window.now, 5'030'000u + kSlack + 1);
  // The silence is stamped when it comes: the game never runs ahead to make up for lost time.
  window.SpeakerChanged(0);
  EXPECT_EQ(window.changes.at(1).atUs, window.now);
}

TEST(WindowMachineTest, WorkBetweenStepsCountsAgainstTheSlack) {
  constexpr std::uint64_t kSlack = platform::WindowMachine::kStepSlackUs;
  struct Case {
    const char* name;
    std::uint64_t lateUs, workUs;
    std::uint64_t secondStepEndsUs;  // where the second 10 ms step's end is stamped
  };
  // The first step ends at 10 ms and wakes 4 ms late; the work follows.
  const Case cases[] = {
      {"late and work within the slack", 4000, kSlack - 4000, 20000},
      {"late and work beyond it", 4000, kSlack - 3999, 10000 + kSlack + 1 + 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    window.lateUs = {c.lateUs, 0};
    window.Sleep(10);
    window.Work(c.workUs);
    window.Sleep(10);
    window.SpeakerChanged(0);
    EXPECT_EQ(window.changes.at(0).atUs, c.secondStepEndsUs);
  }
}

TEST(WindowMachineTest, WhileAToneSoundsTheGameGoesOnEarlySoItsChangeComesBeforeItsTime) {
  constexpr std::uint64_t kEarly = FakeWindow::kEarlyUs;
  struct Case {
    const char* name;
    std::uint64_t earlyUs, lateUs;
  };
  const Case cases[] = {
      {"on time", kEarly, 0},
      {"a busy machine's 11 ms", kEarly, 11000},
      {"later than the early turn: stamped at the step's end all the same", kEarly, kEarly + 5000},
      {"a backend without an early turn: the whole step", 0, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window(c.earlyUs);
    window.now = 5'000'000;
    window.lateUs = {c.lateUs};
    window.SpeakerChanged(1000);
    window.Sleep(30);
    window.SpeakerChanged(0);
    EXPECT_EQ(window.changes.at(1).atUs, 5'030'000u);
    EXPECT_EQ(window.changes.at(1).madeUs, 5'030'000u - c.earlyUs + c.lateUs);
  }
}

TEST(WindowMachineTest, TheGameRunsAheadOfTheClockByTheEarlyTurnAtMostAndInSilenceNotAtAll) {
  constexpr std::uint64_t kEarly = FakeWindow::kEarlyUs;
  FakeWindow window;
  window.now = 5'000'000;
  // Steps shorter than the early turn, one after another: the game gets ahead, then waits.
  window.SpeakerChanged(1000);
  for (int step = 0; step < 10; ++step) window.Sleep(10);
  window.SpeakerChanged(0);
  EXPECT_EQ(window.changes.at(1).atUs, 5'100'000u);
  EXPECT_EQ(window.now, 5'100'000u - kEarly);
  // Silent, the next step lasts its whole time from the last one's end.
  window.Sleep(50);
  EXPECT_EQ(window.now, 5'150'000u);
  window.SpeakerChanged(440);
  EXPECT_EQ(window.changes.at(2).atUs, 5'150'000u);
}

TEST(WindowMachineTest, AWaitForInputEndsTheChain) {
  FakeWindow window;
  window.lateUs = {2000};
  window.Sleep(10);
  window.Idle();  // after a sleep: one turn at once
  EXPECT_EQ(window.now, 12000u);
  window.SpeakerChanged(440);
  EXPECT_EQ(window.changes.at(0).atUs, 12000u);
}

TEST(WindowMachineTest, EveryWindowHasAMouseAndAMillisecondClock) {
  FakeWindow window;
  window.now = 12'345'999;
  EXPECT_TRUE(window.MousePresent());
  EXPECT_EQ(window.NowMs(), 12345u);
}

}  // namespace
