#include "script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "script.h"
#include "tests/support/headless_test.h"

namespace {

// The time is when the program took the key, which can be later than its delivery.
struct Read {
  char key;
  std::uint64_t time;
};

// A stand-in for the game: polls every 10 ms like the main loop; 'b' keeps it busy for
// 600 ms, 's' sounds a click, 'q' ends it with code 4.
class ScriptRunnerTest : public HeadlessTest {
 protected:
  struct Result {
    script::RunStatus status;
    std::string output;
  };

  // The runner stays in runner_ after the call, so that a test can still ask for its counts and
  // exit code.
  Result Run(const std::string& text, const std::function<void()>& program) {
    std::FILE* out = std::tmpfile();
    runner_ = std::make_unique<script::ScriptRunner>(machine, out, script::ParseScript(text));
    script::RunStatus status = runner_->Run(program);
    std::string output;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) output += static_cast<char>(c);
    std::fclose(out);
    return {status, output};
  }

  // Reads runner_ only while it runs, so it can be made before Run creates the runner. The loop
  // has no exit of its own: a script without q ends when the runner stops the program.
  std::function<void()> MiniLoop() {
    return [this] {
      while (true) {
        crt::Delay(10);
        if (!crt::KeyPressed()) continue;
        char key = crt::ReadKey();
        reads_.push_back({key, machine.NowMs()});
        if (key == 'q') dos::Halt(4);
        // The count is taken halfway through the busy time, 300 ms after the key was read, to show
        // what arrived while the program was not looking.
        if (key == 'b') {
          crt::Delay(300);
          deliveredMidway_ = runner_->InputsDelivered();
          crt::Delay(300);
        }
        if (key == 's') {
          crt::Sound(200);
          crt::Delay(30);
          crt::NoSound();
        }
      }
    };
  }

  std::unique_ptr<script::ScriptRunner> runner_;
  std::vector<Read> reads_;
  std::uint64_t deliveredMidway_ = 0;
};

// Halfway through b only a and b have been delivered, hence 2.
TEST_F(ScriptRunnerTest, EachInputWaitsUntilTheGameLooksAgain) {
  Result result = Run("key a\nkey b\nkey c\n", MiniLoop());
  EXPECT_EQ(result.status, script::RunStatus::Finished);
  EXPECT_EQ(result.output, "waiting\n");
  ASSERT_EQ(reads_.size(), 3u);
  EXPECT_EQ(reads_[0].key, 'a');
  EXPECT_EQ(reads_[1].key, 'b');
  EXPECT_EQ(reads_[2].key, 'c');
  EXPECT_GT(reads_[1].time, reads_[0].time);
  // c is not typed during b's 600 ms.
  EXPECT_EQ(deliveredMidway_, 2u);
  EXPECT_GE(reads_[2].time, reads_[1].time + 600);
}

// The two delays together are 150 ms, still before the count at 300 ms, so all three inputs are in
// by then. They are read in script order.
TEST_F(ScriptRunnerTest, TimedInputArrivesDuringACommandAtItsTime) {
  Result result = Run("key b\nafter 100 key x\nafter 50 key y\n", MiniLoop());
  EXPECT_EQ(result.output, "waiting\n");
  ASSERT_EQ(reads_.size(), 3u);
  EXPECT_EQ(deliveredMidway_, 3u);  // both typed ahead while b was busy
  EXPECT_EQ(reads_[1].key, 'x');
  EXPECT_EQ(reads_[2].key, 'y');
}

TEST_F(ScriptRunnerTest, TimedInputAtTheTopCountsFromTheStart) {
  // Starts at a value the runner cannot give here, so a program that never ran would show.
  std::size_t deliveredBeforeLooking = 99;
  Result result = Run("after 50 key a\n", [&] {
    crt::Delay(1000);
    deliveredBeforeLooking = runner_->InputsDelivered();
    MiniLoop()();
  });
  EXPECT_EQ(deliveredBeforeLooking, 1u);
  ASSERT_EQ(reads_.size(), 1u);
  EXPECT_EQ(reads_[0].key, 'a');
}

// The 30 ms of slack are three polls of the loop.
TEST_F(ScriptRunnerTest, WaitLetsTimePassBeforeTheNextLine) {
  Run("key a\nwait 500\nkey b\n", MiniLoop());
  ASSERT_EQ(reads_.size(), 2u);
  EXPECT_GE(reads_[1].time, reads_[0].time + 500);
  EXPECT_LE(reads_[1].time, reads_[0].time + 530);
}

TEST_F(ScriptRunnerTest, OutputLinesWaitForTheLookAfterTheLineBefore) {
  Result result = Run("key s\ntones\nkey b\ndump\n", MiniLoop());
  std::size_t at = result.output.find("\"time_ms\":");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(reads_.size(), 2u);
  // The number starts 10 characters on, just past the quoted name and its colon. The dump must
  // come after b's full 600 ms.
  EXPECT_GE(std::stoull(result.output.substr(at + 10)), reads_[1].time + 600);
  EXPECT_EQ(result.output.substr(0, 7), "200/30\n");
}

// Only s and q count as delivered. The later key, timed key and wait are passed over, while tones
// and pixel still print after the exit line.
TEST_F(ScriptRunnerTest, AfterTheEndOutputsRunAndInputsAreSkipped) {
  Result result =
      Run("key s\nkey q\nkey a\nafter 10 key b\nwait 100\ntones\npixel 0 0\n", MiniLoop());
  EXPECT_EQ(result.status, script::RunStatus::Finished);
  EXPECT_EQ(result.output, "exit 4\n200/30\n0\n");
  EXPECT_EQ(runner_->InputsDelivered(), 2u);
  EXPECT_TRUE(runner_->Ended());
  EXPECT_EQ(runner_->ExitCode(), 4);
}

// The program lets time pass in whole minutes but never asks for a key, and the clock must stop
// exactly at the limit.
TEST_F(ScriptRunnerTest, AGameThatNeverLooksForADayIsStuck) {
  Result result = Run("key a\n", [] {
    while (true) crt::Delay(60 * 1000);
  });
  EXPECT_EQ(result.status, script::RunStatus::Stuck);
  EXPECT_EQ(result.output, "stuck\n");
  EXPECT_EQ(machine.NowMs(), script::ScriptRunner::kStuckMs);
}

// The wait is 25 hours, but the loop polls throughout.
TEST_F(ScriptRunnerTest, LongWaitsWhileTheGameLooksAreNotStuck) {
  Result result = Run("wait 90000000\nkey a\n", MiniLoop());
  EXPECT_EQ(result.status, script::RunStatus::Finished);
  ASSERT_EQ(reads_.size(), 1u);
  EXPECT_GE(reads_[0].time, 90000000u);
}

TEST_F(ScriptRunnerTest, APendingLeftPressHoldsBackTheNextLine) {
  std::uint64_t taken = 0;
  Result result = Run("click 10 10\nkey a\n", [&] {
    MouseStartup();
    int passes = 0;
    while (true) {
      crt::Delay(10);
      // The press is taken only five passes after it arrives.
      if ((mouseLatch.conditionMask & 2) != 0 && ++passes == 5) {
        mouseLatch.conditionMask = 0;
        taken = machine.NowMs();
      }
      if (crt::KeyPressed()) reads_.push_back({crt::ReadKey(), machine.NowMs()});
    }
  });
  EXPECT_EQ(result.output, "waiting\n");
  ASSERT_EQ(reads_.size(), 1u);
  EXPECT_GT(taken, 0u);
  EXPECT_GT(reads_[0].time, taken);
}

}  // namespace
