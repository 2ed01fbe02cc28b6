/*
 * Runs the cheat-mode hook and the click-coordinate display on a simulated machine whose clock the
 * tests control. The hook blocks until input arrives, so a test that opens its window first
 * schedules a key, mouse event or close request, which is delivered during the wait. Effects are
 * then read from the shared game record, the mouse latch, the keyboard queue and the frame buffer.
 */
#include "game/screens/developer_modes.h"

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/rules/deal.h"
#include "game/rules/shoe.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_test.h"

namespace {

class DeveloperModesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    BuildShoe();
    // The switch must be on, or the card's click would neither be recorded nor take its 30 ms,
    // which the timings below count on.
    game.soundSwitch = true;
    game.cheatMode = true;
    game.shoeIndex = 5;
    game.shoe[5] = MakeCard(7, 3);
  }
  // Runs the hook with the key pressed once the window waits.
  void HookWithKey(std::uint8_t key) {
    // The window pauses 500 ms and clicks for 30 ms before it waits, so 600 ms puts the key inside
    // the wait. The key is captured by value because the action runs later.
    machine.At(machine.NowMs() + 600, [key] { crt::PushKey(key); });
    CheatModeHook();
  }
};

struct KeyCase {
  const char* name;
  std::uint8_t key;
  CardWord card;
};

class CheatKeyTest : public DeveloperModesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CheatKeyTest, ReplacesTheCardWithThatRankOfDiamondsOrKeepsIt) {
  HookWithKey(GetParam().key);
  EXPECT_EQ(game.shoe[5], GetParam().card);
  EXPECT_TRUE(game.cheatMode);
  EXPECT_FALSE(crt::KeyPressed());
}

// Ten has no single key, so 1 stands for it. Lower-case c has no row because it ends cheat mode,
// which this test expects to stay on.
INSTANTIATE_TEST_SUITE_P(
    Keys, CheatKeyTest,
    ::testing::Values(
        KeyCase{"two", '2', MakeCard(2, 1)}, KeyCase{"nine", '9', MakeCard(9, 1)},
        KeyCase{"one for ten", '1', MakeCard(10, 1)}, KeyCase{"A", 'A', MakeCard('A', 1)},
        KeyCase{"lower a", 'a', MakeCard('A', 1)}, KeyCase{"lower j", 'j', MakeCard('J', 1)},
        KeyCase{"Q", 'Q', MakeCard('Q', 1)}, KeyCase{"lower k", 'k', MakeCard('K', 1)},
        KeyCase{"zero keeps", '0', MakeCard(7, 3)}, KeyCase{"C keeps", 'C', MakeCard(7, 3)},
        KeyCase{"Enter keeps", 13, MakeCard(7, 3)}, KeyCase{"Escape keeps", 27, MakeCard(7, 3)},
        KeyCase{"lower x keeps", 'x', MakeCard(7, 3)}),
    NameFromRow{});

TEST_F(DeveloperModesTest, OnlyLowerCaseCEndsCheatMode) {
  HookWithKey('c');
  EXPECT_FALSE(game.cheatMode);
  EXPECT_EQ(game.shoe[5], MakeCard(7, 3));
  // Off now: nothing is shown and no time passes.
  const auto start = machine.NowMs();
  CheatModeHook();
  EXPECT_EQ(machine.NowMs(), start);
}

TEST_F(DeveloperModesTest, TheWindowShowsTheCardThenPromptsAndPutsTheTableBack) {
  const auto before = std::vector<std::uint8_t>(bgi::FrameBuffer(), bgi::FrameBuffer() + 640 * 480);
  int windowPixel = -1, cardPixel = -1;
  std::int16_t prompt = 0;
  const auto start = machine.NowMs();
  // 550 ms falls between the end of the click at 530 ms and the key at 600 ms, when the window is
  // complete and still open.
  machine.At(start + 550, [&] {
    windowPixel = bgi::GetPixel(17 + 60, 60 + 40);  // right of the card, inside the window
    cardPixel = bgi::GetPixel(20 + 2, 65 + 40);
    prompt = lastMessage;
  });
  HookWithKey('5');
  EXPECT_EQ(windowPixel, bgi::LightGray);
  EXPECT_EQ(cardPixel, bgi::White);
  EXPECT_EQ(prompt, 99);
  EXPECT_EQ(machine.TakeTones(), "200/30");  // the click once the card is drawn
  EXPECT_GE(machine.NowMs() - start, 600u);
  const auto after = std::vector<std::uint8_t>(bgi::FrameBuffer(), bgi::FrameBuffer() + 640 * 480);
  // Only the message line may differ.
  for (int y = 0; y < 430; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << x << "," << y;
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

TEST_F(DeveloperModesTest, AnExtendedKeyIsReadWholeAndChangesNothing) {
  // An extended key is read as a zero byte and then its code. Reading only the zero would leave 72
  // queued for the next read.
  machine.At(machine.NowMs() + 600, [] { crt::PushExtendedKey(72); });
  CheatModeHook();
  EXPECT_EQ(game.shoe[5], MakeCard(7, 3));
  EXPECT_FALSE(crt::KeyPressed());
}

TEST_F(DeveloperModesTest, AMouseEventEndsTheWaitAndStaysLatched) {
  machine.At(machine.NowMs() + 600, [] {
    mouseLatch.conditionMask = 2;
    mouseLatch.x = 30;
    mouseLatch.y = 70;
  });
  CheatModeHook();
  EXPECT_EQ(game.shoe[5], MakeCard(7, 3));
  // The wait ends on the event without clearing it, so the caller can still act on it.
  EXPECT_EQ(mouseLatch.conditionMask, 2);
}

TEST_F(DeveloperModesTest, AnEventLatchedBeforeTheWindowOpensDoesNotEndItsWait) {
  mouseLatch.conditionMask = 2;  // a click made while the cards were being dealt
  // If the old event ended the wait, the hook would return before the key arrives and the card
  // would stay a seven.
  HookWithKey('1');
  EXPECT_EQ(game.shoe[5], MakeCard(10, 1));
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_FALSE(crt::KeyPressed());
}

TEST_F(DeveloperModesTest, ClosingTheGameWindowEndsTheWaitAndStaysRequested) {
  machine.SetStuckLimit(60000);
  machine.At(machine.NowMs() + 600, [] { platform::RequestClose(); });
  try {
    CheatModeHook();
  } catch (const headless::Stuck&) {
    FAIL() << "the window still waits for a key a minute after the close request";
  }
  EXPECT_EQ(game.shoe[5], MakeCard(7, 3));
  EXPECT_TRUE(game.cheatMode);
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  // The hook only notices the request; it must stay pending for the code further out.
  EXPECT_TRUE(platform::TakeCloseRequest());
}

TEST_F(DeveloperModesTest, TheChosenCardIsTheOneCounted) {
  // 1 for the player's first card makes it a ten; A for the hole card gives the house an ace.
  game.state = state::kWaitingForDeal;
  game.wager = 10;
  // Dealing advances the index before taking a card, so the four cards are shoe[2] to shoe[5].
  game.shoeIndex = 1;
  for (int i = 2; i <= 5; ++i) game.shoe[i] = MakeCard(4, 2);
  const std::uint8_t keys[] = {'1', 'x', 'x', 'a'};
  std::uint64_t at = machine.NowMs();
  // Each window: 500 ms before its card; each laid card 530 ms.
  for (std::uint8_t key : keys) {
    // Counted from the start, the keys fall at 600, 1730, 2860 and 3990 ms, each 70 ms into its
    // window's wait.
    at += 600;
    machine.At(at, [key] { crt::PushKey(key); });
    at += 530;
  }
  DealCommand();
  EXPECT_EQ(game.shoe[2], MakeCard(10, 1));
  EXPECT_EQ(game.playerTotal, 14);
  EXPECT_EQ(game.shoe[5], MakeCard('A', 1));
  // The ace counts 11 beside the 4, which makes 15 and keeps the total soft.
  EXPECT_EQ(game.houseTotal, 15);
  EXPECT_TRUE(game.houseSoftAce);
}

TEST_F(DeveloperModesTest, ClickCoordinatesPileUpAtTheTopLeftInDebugModeOnly) {
  ShowClickCoordinates(412, 98);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(bgi::GetPixel(x, y), bgi::Black);

  game.debugMode = true;
  bgi::SetColor(bgi::White);
  ShowClickCoordinates(412, 98);
  const auto first = std::vector<std::uint8_t>(bgi::FrameBuffer(), bgi::FrameBuffer() + 640 * 12);
  // The same text drawn by hand gives the same pixels.
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, 0, 639, 11);
  bgi::OutTextXY(1, 1, "X: 412 Y: 98");
  EXPECT_EQ(first, std::vector<std::uint8_t>(bgi::FrameBuffer(), bgi::FrameBuffer() + 640 * 12));
  // A second click is drawn over the first without erasing it.
  ShowClickCoordinates(7, 300);
  int lit = 0, litFirst = 0;
  for (int i = 0; i < 640 * 12; ++i) {
    lit += bgi::FrameBuffer()[i] == bgi::White;
    litFirst += first[i] == bgi::White;
  }
  // More white pixels prove the second text was added; the loop below proves none of the first was
  // lost.
  EXPECT_GT(lit, litFirst);
  for (int i = 0; i < 640 * 12; ++i)
    if (first[i] == bgi::White) {
      ASSERT_EQ(bgi::FrameBuffer()[i], bgi::White);
    }
}

}  // namespace
