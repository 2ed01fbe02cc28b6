/*
 * Checks that a popup window leaves the screen and the heap as it found them, and that waiting on
 * a popup takes in the key or mouse event that ends it. OpenPopupWindow hands out a saved block
 * and its size, and ClosePopupWindow takes both, with the same corner, to put the picture back.
 * The wait tests feed input through the machine's idle hook, which runs while PopupWait polls.
 */
#include "game/display/popup.h"

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/mouse_driver.h"
#include "tests/game/display/table_test_helpers.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_test.h"

namespace {

using table_test::Screen;

class PopupTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    MouseStartup();
    DrawTable();
    // Something on the table beneath the windows, as cards and fields would be.
    for (int i = 0; i < 40; ++i) {
      // % binds tighter than +, so just the step is wrapped: for i = 30, 210 % 200 is 10 and the
      // square goes from (450, 100) to (460, 110).
      bgi::SetFillStyle(bgi::SolidFill, i % 16);
      bgi::Bar(60 + 13 * i, 90 + 7 * i % 200, 70 + 13 * i, 100 + 7 * i % 200);
    }
  }
};

struct Window {
  int x, y, w, h;
  bool groove;
  int fill;
  const char* title;
  // The drawing colour the window leaves set: white with a groove, dark grey without.
  int colourAfter;
};
const Window kWindows[] = {
    {50, 80, 530, 230, true, bgi::LightGray, "Help", bgi::White},
    {200, 140, 240, 240, true, bgi::LightGray, "About", bgi::White},
    {130, 120, 380, 140, true, bgi::Red, "Do You Want To Exit?", bgi::White},
    {15, 60, 65, 90, false, bgi::LightGray, "", bgi::DarkGray},
};

class PopupWindowTest : public PopupTest, public ::testing::WithParamInterface<Window> {};

TEST_P(PopupWindowTest, ClosingPutsBackExactlyWhatWasBeneath) {
  const Window& w = GetParam();
  const auto before = Screen();
  void* saved = nullptr;
  std::uint16_t size = 0;
  OpenPopupWindow(w.x, w.y, w.w, w.h, w.groove, w.fill, w.title, &saved, &size);
  EXPECT_EQ(size, bgi::ImageSize(w.x, w.y, w.x + w.w, w.y + w.h));
  EXPECT_EQ(bgi::GetColor(), w.colourAfter);
  EXPECT_EQ(bgi::GetPixel(w.x + w.w / 2, w.y + w.h - 20), w.fill);
  // An open window holds one heap block, the saved picture, and closing frees it.
  EXPECT_EQ(dos::HeapBlocksInUse(), 1u);
  ClosePopupWindow(w.x, w.y, saved, size);
  EXPECT_TRUE(screen_test::SameScreen(before, Screen()));
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, PopupWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           const std::string name = CaseName(info.param.title);
                           return name.empty() ? std::string("CheatCard") : name;
                         });

TEST_F(PopupTest, TheLargestWindowNeedsItsWholeBlock) {
  void* saved = nullptr;
  std::uint16_t size = 0;
  OpenPopupWindow(50, 80, 530, 230, true, bgi::LightGray, "Help", &saved, &size);
  // The area is 531 by 231 pixels. At 67 bytes a row in each of four planes that is 61908 bytes,
  // plus 6 more for the image, and the total still fits in 16 bits.
  EXPECT_EQ(size, 61914u);
  ClosePopupWindow(50, 80, saved, size);
}

TEST_F(PopupTest, WithoutHeapTheWindowIsNeverDrawnAndTheProgramStops) {
  // One byte less than this window's block needs.
  dos::SetHeapLimit(61913);
  const auto before = Screen();
  const auto start = machine.NowMs();
  void* saved = nullptr;
  std::uint16_t size = 0;
  try {
    OpenPopupWindow(50, 80, 530, 230, true, bgi::LightGray, "Help", &saved, &size);
    FAIL() << "the program went on";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(machine.NowMs() - start, 5000u);
  // Only the error line at the top-left corner changed.
  for (auto [x, y] : table_test::Differences(before, Screen())) {
    ASSERT_LT(y, 12) << x;
  }
}

class PopupWaitTest : public PopupTest {
 protected:
  // Runs the wait with input delivered on its first poll; returns the polls it made.
  int WaitWith(const std::function<void()>& input) {
    int polls = 0;
    machine.onIdle = [&] {
      ++polls;
      // Remembered here because the pointer is hidden again by the time the wait returns.
      pointerSeen = pointerSeen || mousedrv::PointerVisible();
      if (polls == 1) input();
    };
    // An old command is left in the latch so that the tests can see PopupWait clear it.
    game.keyLatch = 'D';
    PopupWait(17);
    // The hook refers to polls and input, which are gone once this function returns.
    machine.onIdle = nullptr;
    return polls;
  }
  bool pointerSeen = false;
};

struct Input {
  const char* name;
  std::function<void()> deliver;
};

class PopupWaitEndTest : public PopupWaitTest, public ::testing::WithParamInterface<Input> {};

TEST_P(PopupWaitEndTest, EndsOnAKeyOrAnyMouseEventAndConsumesIt) {
  EXPECT_EQ(WaitWith(GetParam().deliver), 1);
  EXPECT_TRUE(pointerSeen);
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_EQ(game.keyLatch, kNoCommand);
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_EQ(lastMessage, msg::kPressToContinue);
  EXPECT_FALSE(crt::KeyPressed());  // nothing left for the main loop, not even a scan code
}

INSTANTIATE_TEST_SUITE_P(
    EveryInput, PopupWaitEndTest,
    ::testing::Values(Input{"key", [] { crt::PushKey('d'); }},
                      Input{"Enter", [] { crt::PushKey(13); }},
                      Input{"extended key", [] { crt::PushExtendedKey(0x48); }},
                      Input{"left press", [] { mousedrv::DeliverEvent(2, 1, 400, 120); }},
                      Input{"right release", [] { mousedrv::DeliverEvent(16, 0, 5, 470); }}),
    NameFromRow{});

TEST_F(PopupWaitTest, AKeyArrivingWithAMouseEventIsLeftWaiting) {
  // Both arrive in the same poll; the mouse event ends the wait and the key stays in the buffer
  // for the caller.
  WaitWith([] {
    crt::PushKey('t');
    mousedrv::DeliverEvent(2, 1, 100, 100);
  });
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  ASSERT_TRUE(crt::KeyPressed());
  EXPECT_EQ(crt::ReadKey(), 't');
}

TEST_F(PopupWaitTest, PollsWithoutPausing) {
  const auto start = machine.NowMs();
  // A wait that slept 100 ms between polls would end at 300 instead of 250 or 251.
  machine.At(start + 250, [] { crt::PushKey(' '); });
  PopupWait(17);
  // One millisecond per empty poll and nothing more: a pause would overshoot.
  EXPECT_LE(machine.NowMs() - start, 251u);
  EXPECT_GE(machine.NowMs() - start, 250u);
}

TEST_F(PopupWaitTest, ShowsThePromptWhileItWaits) {
  // Makes another message the last one, so the prompt seen during the wait was put there by
  // PopupWait.
  ShowMessage(21);
  bool prompt = false;
  WaitWith([&] {
    prompt = lastMessage == msg::kPressToContinue;
    crt::PushKey(13);
  });
  EXPECT_TRUE(prompt);
}

TEST_F(PopupWaitTest, ClosingTheWindowEndsTheWaitAndStaysRequested) {
  WaitWith([] { platform::RequestClose(); });
  EXPECT_EQ(game.keyLatch, kNoCommand);
  // The wait does not use up the request, so code that runs after the popup can still act on it.
  EXPECT_TRUE(platform::TakeCloseRequest());
}

}  // namespace
