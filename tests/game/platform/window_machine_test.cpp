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
    std::uint64_t atUs;
    unsigned hz;
  };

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
    changes.push_back({stepUs, hz});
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
  constexpr std::uint64_t kLate = platform::WindowMachine::kStepSlackUs + 1;
  FakeWindow window;
  window.lateUs = {kLate};
  // Each step is timed from the late wake-up before it, and the silence stamped when it
  // comes: the game never runs ahead to make up for lost time.
  EXPECT_EQ(ClickLengthUs(window), 30000u + 3 * kLate);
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
