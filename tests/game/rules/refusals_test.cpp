/*
 * Runs both refusals on the virtual clock and samples the message line and the speaker from inside
 * the blocking call, as the order of buzz and message cannot be seen afterwards. Probes have to be
 * scheduled before the refusal starts.
 */
#include "game/rules/refusals.h"

#include "game/display/message_window.h"
#include "tests/game/rules/rules_fixture.h"

namespace {

class RefusalsTest : public RulesTest {
 protected:
  // What the message line and the speaker held at a moment inside the next call.
  struct Moment {
    std::int16_t message = 0;
    // Neither 200 nor 0, so a probe that did not run fails the checks.
    unsigned hz = 1;
  };
  void Watch(std::uint64_t afterMs, Moment* moment) {
    machine.At(machine.NowMs() + afterMs, [this, moment] {
      moment->message = lastMessage;
      moment->hz = machine.SpeakerHz();
    });
  }
};

TEST_F(RefusalsTest, AShortRefusalBuzzesThenShowsTheMessageThenWaitsOneSecond) {
  // A known old message: 21 still showing at 1000 ms means the buzz came first.
  ShowMessage(21);
  Moment duringBuzz, afterBuzz;
  Watch(1000, &duringBuzz);
  Watch(2500, &afterBuzz);
  EXPECT_EQ(Timed([] { rules::ShortRefusal(27); }), 3000u);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(duringBuzz.message, 21);
  EXPECT_EQ(duringBuzz.hz, 200u);
  EXPECT_EQ(afterBuzz.message, 27);
  EXPECT_EQ(afterBuzz.hz, 0u);
}

TEST_F(RefusalsTest, ALongRefusalShowsTheMessageThenBuzzesThenWaitsFiveSeconds) {
  ShowMessage(21);
  Moment duringBuzz, afterBuzz;
  Watch(1000, &duringBuzz);
  Watch(2500, &afterBuzz);
  EXPECT_EQ(Timed([] { rules::LongRefusal(22); }), 7000u);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(duringBuzz.message, 22);
  EXPECT_EQ(duringBuzz.hz, 200u);
  EXPECT_EQ(afterBuzz.message, 22);
  EXPECT_EQ(afterBuzz.hz, 0u);
}

}  // namespace
