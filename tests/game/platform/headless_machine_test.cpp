/*
 * Checks the simulated machine the tests run on: its clock, timed actions, idle hook, stuck limit,
 * exit and tone log. The tests move the clock themselves through Sleep, Idle, crt::Delay or an
 * empty crt::KeyPressed, so times are compared exactly. The crt functions act on the fixture's own
 * machine, so a crt::Sound turns up in TakeTones. The tone cases share one body that replays
 * speaker changes and compares each read.
 */
#include "game/platform/headless/headless_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/console.h"
#include "tests/support/headless_test.h"

namespace {

using headless::HeadlessMachine;

class HeadlessMachineTest : public HeadlessTest {};

TEST_F(HeadlessMachineTest, SleepAdvancesTheClockAndAnIdleTurnAdvancesItByOneMs) {
  machine.Sleep(250);
  EXPECT_EQ(machine.NowMs(), 250u);
  machine.Idle();
  machine.Idle();
  EXPECT_EQ(machine.NowMs(), 252u);
  // A busy wait over KeyPressed ends: every empty look costs 1 ms.
  while (machine.NowMs() < 300) crt::KeyPressed();
  EXPECT_EQ(machine.NowMs(), 300u);
}

TEST_F(HeadlessMachineTest, TimedActionsRunAtTheirExactTimeInsideALongSleep) {
  std::vector<std::pair<std::string, std::uint64_t>> fired;
  auto note = [&](std::string name) {
    return [&, name] { fired.push_back({name, machine.NowMs()}); };
  };
  machine.At(70, note("b"));
  machine.At(30, note("a"));
  machine.At(70, note("c"));  // same time: after b, the one added first
  machine.At(40, [&] {
    fired.push_back({"d", machine.NowMs()});
    machine.At(45, note("e"));  // added by an action, due inside the same sleep
  });
  // The sleep has to stop at each due time, since the actions read the clock as they run, and look
  // again for the next one afterwards: e is added at 40 for 45.
  machine.Sleep(100);
  std::vector<std::pair<std::string, std::uint64_t>> expected{
      {"a", 30}, {"d", 40}, {"e", 45}, {"b", 70}, {"c", 70}};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(machine.NowMs(), 100u);
  EXPECT_EQ(machine.PendingActions(), 0u);
}

TEST_F(HeadlessMachineTest, TimedActionsFireDuringIdleTurnsAndPastTimesRunAtOnce) {
  std::vector<std::uint64_t> fired;
  machine.At(3, [&] { fired.push_back(machine.NowMs()); });
  machine.Idle();
  machine.Idle();
  EXPECT_TRUE(fired.empty());
  machine.Idle();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], 3u);
  // Time 1 is already past at clock 3. The action must run before the idle turn moves the clock to
  // 4, as the recorded time is 3.
  machine.At(1, [&] { fired.push_back(machine.NowMs()); });
  machine.Idle();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1], 3u);  // the clock never runs backwards
}

TEST_F(HeadlessMachineTest, OnIdleSeesTheSleepThatCameBefore) {
  std::vector<unsigned> seen;
  machine.onIdle = [&] { seen.push_back(machine.SleepBeforeIdle()); };
  machine.Sleep(10);
  machine.Idle();
  machine.Idle();
  machine.Sleep(600);
  machine.Idle();
  // The sleep is counted afresh for each turn: nothing came between the first two, so 0, and 600
  // is not added to the 10.
  EXPECT_EQ(seen, (std::vector<unsigned>{10, 0, 600}));
}

TEST_F(HeadlessMachineTest, WatchdogStopsTheClockAtItsLimit) {
  machine.SetStuckLimit(1000);
  machine.Sleep(400);
  machine.MarkProgress();
  machine.Sleep(900);  // 900 after the progress: still fine
  try {
    // From 1300, with the limit counted from the progress at 400, this sleep is cut off at 400 +
    // 1000 = 1400 instead of reaching 1900.
    machine.Sleep(600);
    FAIL() << "no Stuck thrown";
  } catch (const headless::Stuck& stuck) {
    EXPECT_EQ(stuck.timeMs, 1400u);
  }
  EXPECT_EQ(machine.NowMs(), 1400u);
}

TEST_F(HeadlessMachineTest, ExitThrowsTheCode) {
  try {
    machine.Exit(7);
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 7);
  }
}

// A speaker timeline: a frequency (0 = silent) set at each time, "take" to read the tones.
struct ToneStep {
  // Milliseconds on the machine's clock, never less than in the step before, or the unsigned
  // subtraction in the test would wrap.
  std::uint64_t time;
  int hz;  // -1: read the tones here
};

struct ToneCase {
  // Becomes part of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<ToneStep> steps;
  std::vector<std::string> expected;  // one per read
};

class ToneLogTest : public HeadlessTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ToneLogTest, ReportsStretchesAndTheSilencesBetweenThem) {
  std::vector<std::string> reads;
  for (const ToneStep& step : GetParam().steps) {
    machine.Sleep(static_cast<unsigned>(step.time - machine.NowMs()));
    if (step.hz < 0) {
      // A read empties the log and splits a tone still sounding: in StretchCutByARead, 200 Hz from
      // 0 to 40 gives 200/10 at 10 and 200/30 at 50.
      reads.push_back(machine.TakeTones());
    } else {
      machine.SpeakerChanged(static_cast<unsigned>(step.hz));
    }
  }
  EXPECT_EQ(reads, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToneLogTest,
    ::testing::Values(
        ToneCase{"Nothing", {{50, -1}}, {""}},
        ToneCase{"Click", {{5, 200}, {35, 0}, {100, -1}}, {"200/30"}},
        ToneCase{"SilenceBetween",
                 {{0, 200}, {30, 0}, {130, 400}, {180, 0}, {500, -1}},
                 {"200/30 -/100 400/50"}},
        ToneCase{
            "PitchChangeHasNoSilence", {{0, 200}, {30, 400}, {50, 0}, {60, -1}}, {"200/30 400/20"}},
        ToneCase{"SilenceBeforeFirstAndAfterLastNotShown",
                 {{100, 200}, {130, 0}, {200, -1}, {300, 300}, {310, 0}, {400, -1}},
                 {"200/30", "300/10"}},
        ToneCase{"StretchCutByARead",
                 {{0, 200}, {10, -1}, {40, 0}, {50, -1}, {60, -1}},
                 {"200/10", "200/30", ""}},
        ToneCase{"StretchEndingAtTheRead", {{0, 200}, {30, -1}, {30, 0}, {90, -1}}, {"200/30", ""}},
        ToneCase{"SoundingAtTheRead", {{0, 2000}, {2000, -1}}, {"2000/2000"}}),
    [](const ::testing::TestParamInfo<ToneCase>& info) { return info.param.name; });

TEST_F(HeadlessMachineTest, ConsoleToneGoesToTheLogAndAPitchChangeSplitsIt) {
  crt::Sound(200);
  crt::Delay(30);
  crt::Sound(18);  // too low: the speaker stays as it was
  crt::Delay(10);
  crt::Sound(880);
  crt::Delay(20);
  crt::NoSound();
  // The ignored Sound(18) does not split the tone: 30 + 10 = 40 ms at 200 Hz.
  EXPECT_EQ(machine.TakeTones(), "200/40 880/20");
}

TEST_F(HeadlessMachineTest, ToneLogCanBeSwitchedOff) {
  machine.SetRecordTones(false);
  machine.SpeakerChanged(200);
  machine.Sleep(30);
  machine.SpeakerChanged(0);
  EXPECT_EQ(machine.TakeTones(), "");
  EXPECT_EQ(machine.SpeakerHz(), 0u);
}

}  // namespace
