/*
 * Checks how a screen point becomes a command letter, and how MousePoll acts on the click stored
 * in mouseLatch. HitTest depends on game.state: the table's buttons answer in the playing states,
 * OK and CANCEL while the confirmation is open. The button positions are filled in by
 * SetButtonPositions, so SetUp calls it before a point is tested. The polling tests write the
 * latch themselves and then look at what was run, what was returned and what is left in the latch.
 */
#include "game/input/hit_test.h"

#include <string>

#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/input/mouse.h"
#include "game/platform/graphics.h"
#include "tests/support/headless_test.h"

namespace {

class HitTestTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    InitGraphics();
    SetButtonPositions();
    game.state = state::kWaitingForDeal;
    game.soundSwitch = true;
    game.wager = 10;
  }
};

// The far edges x + w and y + h still belong to the button, so it covers w + 1 by h + 1 points:
// 'D' reaches from column 382 to 438.
struct Area {
  char letter;
  int x, y, w, h;
};

// Corners as the table's buttons are drawn, sizes as the hit test counts them.
constexpr Area kTableAreas[] = {
    {'D', 382, 93, 56, 71},  {'S', 498, 129, 56, 34}, {'R', 439, 372, 45, 48},
    {'T', 440, 93, 56, 34},  {'Y', 440, 129, 56, 34}, {'U', 498, 93, 56, 34},
    {'B', 539, 372, 45, 48}, {'Q', 64, 372, 45, 48},  {'H', 114, 372, 45, 48},
    {'>', 489, 166, 32, 20}, {'<', 416, 166, 32, 20}, {'+', 523, 166, 32, 20},
    {'-', 382, 166, 32, 20}, {'O', 164, 372, 45, 48},
};
constexpr Area kConfirmationAreas[] = {{'K', 203, 193, 80, 30}, {'E', 353, 193, 80, 30}};

// Takes the four corners as hits and a point one pixel beyond each side as a miss. Neighbours can
// be that close: '-' ends at 382 + 32 = 414, column 415 is bare, and '<' starts at 416.
void ExpectEdges(const Area& a) {
  const int right = a.x + a.w, bottom = a.y + a.h;
  EXPECT_EQ(HitTest(a.x, a.y), a.letter);
  EXPECT_EQ(HitTest(right, bottom), a.letter) << a.letter;
  EXPECT_EQ(HitTest(right, a.y), a.letter) << a.letter;
  EXPECT_EQ(HitTest(a.x, bottom), a.letter) << a.letter;
  EXPECT_EQ(HitTest(right + 1, a.y + 1), kNoCommand) << a.letter;
  EXPECT_EQ(HitTest(a.x + 1, bottom + 1), kNoCommand) << a.letter;
  EXPECT_EQ(HitTest(a.x - 1, a.y + 1), kNoCommand) << a.letter;
  EXPECT_EQ(HitTest(a.x + 1, a.y - 1), kNoCommand) << a.letter;
}

TEST_F(HitTestTest, EveryTableButtonHitsUpToItsRightAndBottomFrameLineAndNoFurther) {
  for (char state : std::string("DAS2")) {
    game.state = state;
    for (const Area& a : kTableAreas) ExpectEdges(a);
    // The table must not react where the confirmation's buttons would be, for instance at (208,
    // 198) for OK.
    for (const Area& a : kConfirmationAreas) EXPECT_EQ(HitTest(a.x + 5, a.y + 5), kNoCommand);
  }
}

TEST_F(HitTestTest, WhileTheConfirmationIsOpenOnlyOkAndCancelAreTested) {
  game.state = state::kExitConfirmation;
  for (const Area& a : kConfirmationAreas) ExpectEdges(a);
  for (const Area& a : kTableAreas) EXPECT_EQ(HitTest(a.x + 5, a.y + 5), kNoCommand) << a.letter;
}

TEST_F(HitTestTest, BareTableAndOffScreenPointsGiveNoCommand) {
  // Some points sit in narrow gaps: (439, 100) is between 'D', ending at 438, and 'T', starting at
  // 440. The last pair holds the limits of a 16-bit coordinate.
  for (auto [x, y] : {std::pair{0, 0},
                      {10, 300},
                      {439, 100},
                      {450, 176},
                      {320, 240},
                      {639, 479},
                      {-1, -1},
                      {-32768, 32767}}) {
    EXPECT_EQ(HitTest(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), kNoCommand)
        << x << "," << y;
  }
}

TEST_F(HitTestTest, ARightReleaseIsLeftInTheLatchAndRunsNothing) {
  mouseLatch.conditionMask = 16;
  mouseLatch.x = 170;  // on Sound
  mouseLatch.y = 380;
  EXPECT_FALSE(MousePoll(DispatchCommand));
  EXPECT_EQ(mouseLatch.conditionMask, 16);
  EXPECT_TRUE(game.soundSwitch);
  // The clock has not moved, so no button press was played.
  EXPECT_EQ(machine.NowMs(), 0u);
}

TEST_F(HitTestTest, ALeftPressRunsItsCommandAndClicksDuringItAreDiscarded) {
  MouseStartup();
  mouseLatch.conditionMask = 2;
  mouseLatch.x = 209;                                          // Sound's right frame line
  mouseLatch.y = 420;                                          // and its bottom one
  // Takes effect only if the press runs the clock past 100 ms. The wager staying at 10 and the
  // empty latch show that this click was dropped, not kept for the next poll.
  machine.At(100, [] { MouseEventHandler(2, 1, 500, 170); });  // a click on +10 mid-press
  EXPECT_FALSE(MousePoll(DispatchCommand));
  EXPECT_FALSE(game.soundSwitch);
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_EQ(game.wager, 10);
}

TEST_F(HitTestTest, AClickOnCancelWhileTheConfirmationIsOpenReturnsTrue) {
  game.state = state::kExitConfirmation;
  mouseLatch.conditionMask = 2;
  mouseLatch.x = 353 + 80;
  mouseLatch.y = 193 + 30;
  // True is what tells the caller that the confirmation was answered with CANCEL; the ordinary
  // command above gives false.
  EXPECT_TRUE(MousePoll(DispatchCommand));
  EXPECT_EQ(mouseLatch.conditionMask, 0);
}

TEST_F(HitTestTest, DebugModeShowsTheCoordinatesOfEveryClickReachingIt) {
  auto inkTopLeft = [] {
    int ink = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 160; ++x) ink += bgi::GetPixel(x, y) != bgi::Black;
    return ink;
  };
  EXPECT_EQ(HitTest(10, 300), kNoCommand);
  EXPECT_EQ(inkTopLeft(), 0);  // not in debug mode
  game.debugMode = true;
  for (char state : {'D', 'X'}) {
    bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
    // Wipes the coordinates of the previous click, which would otherwise be counted as new ink.
    bgi::Bar(0, 0, 200, 20);
    game.state = state;
    EXPECT_EQ(HitTest(10, 300), kNoCommand);
    EXPECT_GT(inkTopLeft(), 0) << state;
  }
}

}  // namespace
