#include "game/platform/wait_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/console.h"
#include "game/platform/machine.h"
#include "tests/support/headless_test.h"

namespace {

using platform::EventSource;

// A backend on a fake clock: input comes in at set times, waits jump the clock.
class FakeEvents : public EventSource {
 public:
  // Thrown by a wait without an end that no input would ever end.
  struct NeverWakes {};

  std::uint64_t now = 0;
  platform::WaitPolicy* policy = nullptr;
  std::uint64_t wakeEveryUs = 0;  // a timed wait also ends this soon (a frame to show); 0: never
  std::uint64_t lateUs = 0;       // a timed wait that runs out ends this much after its deadline
  std::vector<std::string> calls;
  int delivered = 0;

  // Input that comes in at atUs, handled by the next pump or wait.
  void InputAt(std::uint64_t atUs) { pending_.push_back(atUs); }

  std::uint64_t NowUs() override { return now; }
  void PumpEvents() override {
    calls.push_back("pump");
    DeliverDue();
  }
  void WaitForEventsUntil(std::uint64_t deadlineUs) override {
    calls.push_back(deadlineUs == kForever ? "wait" : "wait " + std::to_string(deadlineUs));
    if (DeliverDue()) return;
    std::uint64_t end = deadlineUs == kForever ? kForever : deadlineUs + lateUs;
    if (deadlineUs != kForever && wakeEveryUs != 0) end = std::min(end, now + wakeEveryUs);
    if (!pending_.empty() && pending_.front() <= end) {
      now = std::max(now, pending_.front());
      DeliverDue();
      return;
    }
    if (end == kForever) throw NeverWakes{};
    now = std::max(now, end);
  }

 private:
  bool DeliverDue() {
    bool any = false;
    while (!pending_.empty() && pending_.front() <= now) {
      pending_.pop_front();
      policy->InputArrived();
      ++delivered;
      any = true;
    }
    return any;
  }
  std::deque<std::uint64_t> pending_;  // in time order
};

// The console and the close request are the real ones (they are what the game left waiting).
class WaitPolicyTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    events.policy = &policy;
  }
  void TearDown() override {
    crt::NoSound();
    HeadlessTest::TearDown();
  }
  FakeEvents events;
  platform::WaitPolicy policy{events};
};

TEST_F(WaitPolicyTest, SleepLastsItsWholeTimeThroughEarlyWakeUpsAndInput) {
  events.wakeEveryUs = 3000;
  events.InputAt(4000);
  policy.Sleep(10);
  EXPECT_EQ(events.now, 10000u);
  EXPECT_EQ(events.delivered, 1);  // handled on the way, without ending the sleep
  // Each wait aims at the sleep's own deadline, not at a step of its own.
  for (const std::string& call : events.calls) EXPECT_EQ(call, "wait 10000");
}

TEST_F(WaitPolicyTest, SleepOfNothingHandlesWhatCameInWithoutWaiting) {
  events.now = 7000;
  events.InputAt(7000);
  policy.Sleep(0);
  EXPECT_EQ(events.now, 7000u);
  EXPECT_EQ(events.delivered, 1);
  EXPECT_EQ(events.calls, std::vector<std::string>{"wait 7000"});
}

TEST_F(WaitPolicyTest, IdleAfterASleepTakesOneTurnAtOnce) {
  policy.Sleep(10);
  events.calls.clear();
  policy.Idle();
  EXPECT_EQ(events.now, 10000u);
  EXPECT_EQ(events.calls, std::vector<std::string>{"pump"});
}

TEST_F(WaitPolicyTest, IdleAskedAgainAtOnceSleepsUntilInputEachTime) {
  policy.Sleep(10);
  policy.Idle();
  events.InputAt(500000);
  events.InputAt(900000);
  events.calls.clear();
  policy.Idle();  // a pop-up's wait: nothing but input can end it
  EXPECT_EQ(events.now, 500000u);
  policy.Idle();  // the input did not end the wait: still only input can
  EXPECT_EQ(events.now, 900000u);
  EXPECT_EQ(events.calls, (std::vector<std::string>{"wait", "wait"}));
  EXPECT_THROW(policy.Idle(), FakeEvents::NeverWakes);
}

TEST_F(WaitPolicyTest, IdleThatSleepsIsWokenByInputItHandlesItself) {
  // Input that has come in but is not handled yet ends the wait as soon as the wait handles
  // it: the wait counts from before it looks, not after.
  policy.Sleep(10);
  policy.Idle();
  events.InputAt(events.now);
  policy.Idle();
  EXPECT_EQ(events.now, 10000u);
  EXPECT_EQ(events.delivered, 1);
}

TEST_F(WaitPolicyTest, PauseBeforeALookSleepsOnOnlyWhenNothingCanHappen) {
  struct Case {
    const char* name;
    std::function<void(FakeEvents&, platform::WaitPolicy&)> before;
    bool sleepsOn;
  };
  const std::vector<Case> cases = {
      {"nothing came in", [](FakeEvents&, platform::WaitPolicy&) {}, true},
      {"input during the pause", [](FakeEvents& e, platform::WaitPolicy&) { e.InputAt(4000); },
       false},
      {"input since the last look", [](FakeEvents&, platform::WaitPolicy& p) { p.InputArrived(); },
       false},
      {"a key typed ahead", [](FakeEvents&, platform::WaitPolicy&) { crt::PushKey('d'); }, false},
      {"a close request", [](FakeEvents&, platform::WaitPolicy&) { platform::RequestClose(); },
       false},
      {"a tone sounds", [](FakeEvents&, platform::WaitPolicy&) { crt::Sound(440); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEvents fake;
    platform::WaitPolicy waits(fake);
    fake.policy = &waits;
    c.before(fake, waits);
    fake.InputAt(1000000);
    waits.SleepBeforeLook(10);
    EXPECT_EQ(fake.now, c.sleepsOn ? 1000000u : 10000u);
    crt::ClearKeyboardBuffer();
    platform::TakeCloseRequest();
    crt::NoSound();
  }
}

TEST_F(WaitPolicyTest, InputEndsOnePauseOnly) {
  events.InputAt(300000);
  policy.SleepBeforeLook(10);
  EXPECT_EQ(events.now, 300000u);
  // The look took that input; the next pause has nothing new and sleeps on again.
  events.InputAt(2000000);
  policy.SleepBeforeLook(10);
  EXPECT_EQ(events.now, 2000000u);
}

TEST_F(WaitPolicyTest, StepsAreMeasuredFromTheLastSleepOnlyWithinTheSlack) {
  struct Case {
    const char* name;
    std::uint64_t slackUs;
    std::uint64_t workUs;  // between the two sleeps
    bool idleBetween;
    std::uint64_t secondDeadlineUs;
  };
  // Every timed wait wakes 2 ms late; the first sleep of 10 ms ends at 12 ms.
  const Case cases[] = {
      {"straight on, with slack", 20000, 1000, false, 20000},
      {"after work beyond the slack", 20000, 30000, false, 52000},
      {"after an idle turn", 20000, 1000, true, 23000},
      {"no slack", 0, 1000, false, 23000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEvents fake;
    fake.lateUs = 2000;
    platform::WaitPolicy waits(fake, c.slackUs);
    fake.policy = &waits;
    waits.Sleep(10);
    EXPECT_EQ(fake.now, 12000u);
    EXPECT_EQ(waits.StepTimeUs(), c.slackUs != 0 ? 10000u : 12000u);
    fake.now += c.workUs;
    if (c.idleBetween) waits.Idle();
    waits.Sleep(10);
    EXPECT_EQ(fake.calls.back(), "wait " + std::to_string(c.secondDeadlineUs));
    EXPECT_EQ(fake.now, c.secondDeadlineUs + fake.lateUs);
  }
}

}  // namespace
