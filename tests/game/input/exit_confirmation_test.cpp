/*
 * Runs ExitConfirmation without a display and checks how it ends: by returning to the table or by
 * ending the program. The window's loop blocks, so input cannot be given after the call; it comes
 * from machine.onIdle, which runs when the loop finds nothing waiting, and is held back until
 * game.state says the window is open. Run turns the two endings into true and false by catching
 * headless::ProgramExit. The closing tests then compare the shared game record, mouse latch and
 * pointer state with what they were before opening, mostly through ExpectClosedCleanly.
 */
#include "game/input/exit_confirmation.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/control/program.h"
#include "game/display/buttons.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/headless_test.h"
#include "tests/support/screen.h"

namespace {

// The key is pushed when the returned closure is called, not here, so answers can be built as test
// parameters before a machine has been set up.
std::function<void()> Key(char c) {
  return [c] { crt::PushKey(static_cast<std::uint8_t>(c)); };
}
// The default mask 2 is a left press and goes with button state 1; another mask, such as 16 for a
// right release, is delivered with no button down.
std::function<void()> Click(int x, int y, int mask = 2) {
  return [=] { mousedrv::DeliverEvent(mask, mask == 2 ? 1 : 0, x, y); };
}

// An answer to the question, by key or by click.
struct Answer {
  // Becomes part of the generated test name, so it must be unique in its list and hold only
  // letters, digits or underscores.
  const char* name;
  std::function<void()> input;
};

class ExitConfirmationTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    platform::TakeCloseRequest();
    InitGraphics();
    StartupInitialisation();
    MouseStartup();
    // Drops tones made during start-up, so that a later TakeTones reports those of the window
    // alone.
    machine.TakeTones();
  }
  // Delivers one input each time the window's loop finds nothing waiting.
  void Feed(std::vector<std::function<void()>> inputs) {
    // Inputs go out one per idle turn, so the loop has dealt with one before the next arrives.
    // Idle turns in another state use up nothing. Once the list is empty nothing more is sent, and
    // a window that still waits runs into the stuck limit.
    inputs_ = std::move(inputs);
    next_ = 0;
    machine.onIdle = [this] {
      if (game.state == state::kExitConfirmation && next_ < inputs_.size()) inputs_[next_++]();
    };
  }
  // Returns a copy, one byte per pixel, which later drawing does not alter.
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* fb = bgi::FrameBuffer();
    return {fb, fb + bgi::kScreenWidth * bgi::kScreenHeight};
  }
  // True when the window closed and returned; false when the program ended.
  bool Run() {
    try {
      ExitConfirmation(KeyboardMapping, DispatchCommand);
      return true;
    } catch (const headless::ProgramExit& e) {
      // Answering OK is a normal end, so an exit with another code fails the test even though Run
      // still returns false.
      EXPECT_EQ(e.code, 0);
      return false;
    }
  }
  // Call it after a Run fed through Feed. The caller's state must be back, no key, click or
  // dispatch result may be left for the table to act on, and the pointer must be hidden (-1). The
  // last check catches a window that closed before it had taken all its inputs.
  void ExpectClosedCleanly(char state) {
    EXPECT_EQ(game.state, state);
    EXPECT_EQ(game.keyLatch, kNoCommand);
    EXPECT_FALSE(game.mouseDispatchResult);
    EXPECT_EQ(mouseLatch.conditionMask, 0);
    EXPECT_EQ(pointerState, -1);
    EXPECT_EQ(next_, inputs_.size()) << "inputs left over";
  }
  std::vector<std::function<void()>> inputs_;
  std::size_t next_ = 0;
};

class CancelTest : public ExitConfirmationTest,
                   public ::testing::WithParamInterface<std::tuple<char, Answer>> {};

// Four states times four answers give sixteen cases. The clicks hit opposite corners of CANCEL:
// 353 + 80 = 433 and 193 + 30 = 223 still count as inside.
TEST_P(CancelTest, ByKeyOrClickReturnsToTheStateItWasOpenedFrom) {
  const auto& [state, cancel] = GetParam();
  game.state = state;
  Feed({cancel.input});
  const std::uint64_t start = machine.NowMs();
  EXPECT_TRUE(Run());
  ExpectClosedCleanly(state);
  EXPECT_GE(machine.NowMs() - start, 600u);  // CANCEL was pressed
  // Tones are listed as pitch/milliseconds: one 200 Hz tone of 30 ms.
  EXPECT_EQ(machine.TakeTones(), "200/30");
}

INSTANTIATE_TEST_SUITE_P(
    EveryStateAndAnswer, CancelTest,
    ::testing::Combine(::testing::Values('D', 'A', 'S', '2'),
                       ::testing::Values(Answer{"KeyLowerE", Key('e')}, Answer{"KeyE", Key('E')},
                                         Answer{"ClickTopLeft", Click(353, 193)},
                                         Answer{"ClickBottomRight", Click(433, 223)})),
    [](const ::testing::TestParamInfo<std::tuple<char, Answer>>& info) {
      // Gives names such as StateD_KeyLowerE. The state is part of the name because the same four
      // answers recur for each state.
      return std::string("State") + std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
    });

// The time limit and the missing tone tell this path from CANCEL, which takes at least 600 ms and
// sounds.
TEST_F(ExitConfirmationTest, EscapeClosesWithoutPressingCancel) {
  game.state = state::kMainHand;
  Feed({Key(kEscape)});
  const std::uint64_t start = machine.NowMs();
  EXPECT_TRUE(Run());
  ExpectClosedCleanly('A');
  EXPECT_LT(machine.NowMs() - start, 100u);
  EXPECT_EQ(machine.TakeTones(), "");
}

class OkTest : public ExitConfirmationTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(OkTest, ByKeyOrClickEndsTheProgram) {
  game.state = state::kSplitHand1;
  Feed({GetParam().input});
  EXPECT_FALSE(Run());
  // The normal text cursor must be in place when the program ends.
  EXPECT_EQ(dos::CursorShape(), 0x0607);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, OkTest,
                         ::testing::Values(Answer{"KeyLowerK", Key('k')}, Answer{"KeyK", Key('K')},
                                           Answer{"ClickTopLeft", Click(203, 193)},
                                           Answer{"ClickBottomRight", Click(283, 223)}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ExitConfirmationTest, EverythingButOkCancelAndEscapeIsIgnored) {
  game.state = state::kWaitingForDeal;
  // Waits in the buffer before the window opens and reaches its loop as two bytes, 0 and 0x48;
  // neither may count as an answer.
  crt::PushExtendedKey(0x48);
  // The first two clicks land on the table's Deal and Sound buttons, which must be dead now;
  // soundSwitch below shows that Sound did not run. (284, 193) is one pixel right of OK, whose
  // last column is 283. (250, 200) is on OK, but as a right release. Escape comes last to end the
  // loop.
  Feed({Key('d'), Key('Q'), Key('o'), Key('\r'), Key('1'), Click(390, 100), Click(170, 380),
        Click(284, 193), Click(250, 200, 16), [] { crt::PushExtendedKey(0x3B); }, Key(kEscape)});
  EXPECT_TRUE(Run());
  ExpectClosedCleanly('D');
  EXPECT_TRUE(game.soundSwitch);
  EXPECT_EQ(machine.TakeTones(), "");
}

TEST_F(ExitConfirmationTest, AClickLeftFromBeforeTheWindowOpenedIsCleared) {
  game.state = state::kWaitingForDeal;
  mouseLatch.conditionMask = 2;  // on OK: it would end the program
  mouseLatch.x = 210;
  mouseLatch.y = 200;
  Feed({Key(kEscape)});
  EXPECT_TRUE(Run());
  ExpectClosedCleanly('D');
}

TEST_F(ExitConfirmationTest, ThePointerIsShownWhileWaitingAndTheTableIsPutBack) {
  game.state = state::kMainHand;
  const std::vector<std::uint8_t> before = Screen();
  bool shownWhileWaiting = false;
  bool windowDrawn = false;
  // Replaces Feed because the screen and pointer have to be sampled while the window is still
  // open, just before Escape closes it.
  machine.onIdle = [&] {
    if (game.state != state::kExitConfirmation) return;
    shownWhileWaiting = mousedrv::PointerVisible();
    windowDrawn = bgi::GetPixel(300, 170) != before[170 * bgi::kScreenWidth + 300];
    crt::PushKey(kEscape);
  };
  EXPECT_TRUE(Run());
  EXPECT_TRUE(shownWhileWaiting);
  EXPECT_TRUE(windowDrawn);
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_TRUE(screen_test::SameScreen(before, Screen()));
  // What the window allocated while it was open must have been freed by now.
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

// A red window with OK and CANCEL on grey faces where their clicks land, their hot
// letters underlined.
TEST_F(ExitConfirmationTest, TheWindowIsRedWithItsTwoButtonsWhereTheyAreHit) {
  game.state = state::kWaitingForDeal;
  std::vector<int> seen;
  machine.onIdle = [&] {
    // Samples once; a second turn would append eight more colours and the comparison would fail.
    if (game.state != state::kExitConfirmation || !seen.empty()) return;
    // The first six points lie on the window's face around and between the buttons, the last two
    // inside OK and CANCEL. The order must match the expected list.
    for (auto [x, y] : {std::pair{136, 254},
                        {300, 245},
                        {195, 200},
                        {290, 200},
                        {345, 200},
                        {440, 200},
                        {210, 200},
                        {430, 215}})
      seen.push_back(bgi::GetPixel(x, y));
    crt::PushKey(kEscape);
  };
  EXPECT_TRUE(Run());
  const std::vector<int> expected = {bgi::Red, bgi::Red, bgi::Red,       bgi::Red,
                                     bgi::Red, bgi::Red, bgi::LightGray, bgi::LightGray};
  EXPECT_EQ(seen, expected);
}

TEST_F(ExitConfirmationTest, ClosingTheGameWindowAnswersOk) {
  game.state = state::kWaitingForDeal;
  Feed({[] { platform::RequestClose(); }});
  EXPECT_FALSE(Run());
}

}  // namespace
