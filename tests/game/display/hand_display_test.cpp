/*
 * Checks where cards, totals, badges and labels appear in the player's and the house's rows, and
 * how long laying a card takes. The global `game` record links the calls: its state sets the
 * spacing of the player's row and decides whether a laid card is recorded, `shoe` holds the cards
 * by index, and `hand1Cards` keeps the indexes that the replay of the first split hand reads. The
 * fixture builds the shoe, sets the state and clears both areas before each test.
 */
#include "game/display/hand_display.h"

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/layout.h"
#include "game/platform/graphics.h"
#include "game/rules/shoe.h"
#include "tests/support/headless_test.h"

namespace {

class HandDisplayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    BuildShoe();
    game.soundSwitch = true;
    game.state = state::kMainHand;
    ClearPlayerCardArea();
    ClearHouseCardArea();
  }
  // A face-up card's white body shows just inside both side edges at mid height.
  static bool CardAt(int x, int y) {
    // A card is 57 pixels wide, so x + 2 and x + 54 lie two columns inside its edges. The cleared
    // area is black, so a missing card fails both tests.
    return bgi::GetPixel(x + 2, y + 40) == bgi::White &&
           bgi::GetPixel(x + 54, y + 40) == bgi::White;
  }
  // Copies a rectangle row by row, both corners included, so that two moments or two drawings can
  // be compared as a whole.
  std::vector<std::uint8_t> Region(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(static_cast<std::uint8_t>(bgi::GetPixel(x, y)));
    return out;
  }
};

TEST_F(HandDisplayTest, SlotPositionsOfTheThreeRows) {
  struct Case {
    char state;
    Side side;
    std::int16_t slot;
    int x, y;
  };
  // The player's slots are 30 pixels apart, but 15 in state '2': slot 9 is at 100 + 8 * 30 = 340
  // or 100 + 8 * 15 = 220. House slots are 70 apart up to the fourth at 310 and 30 apart after it,
  // so slot 10 is at 310 + 6 * 30 = 490.
  const std::vector<Case> cases = {
      {'A', Side::Player, 1, 100, 98},  {'A', Side::Player, 3, 160, 98},
      {'S', Side::Player, 9, 340, 98},  {'2', Side::Player, 3, 130, 98},
      {'2', Side::Player, 9, 220, 98},  {'A', Side::House, 1, 100, 260},
      {'A', Side::House, 4, 310, 260},  {'A', Side::House, 5, 340, 260},
      {'2', Side::House, 10, 490, 260},
  };
  for (const Case& c : cases) {
    // SlotPosition reads the state from the global record, so it has to be set before the call.
    game.state = c.state;
    const SlotPoint at = SlotPosition(c.slot, c.side);
    EXPECT_EQ(at.x, c.x) << c.state << " slot " << c.slot;
    EXPECT_EQ(at.y, c.y) << c.state << " slot " << c.slot;
  }
}

TEST_F(HandDisplayTest, LayingACardPausesThenDrawsThenClicksThenShowsTheTotal) {
  game.shoe[10] = MakeCard(5, 2);
  const std::uint64_t start = machine.NowMs();
  // Starts as true so that the test also fails if the callback never runs.
  bool drawnBeforePause = true;
  // One millisecond before the 500 ms pause ends, slot 3 at x 160 must still be empty.
  machine.At(start + 499, [&] { drawnBeforePause = CardAt(160, 98); });
  LayCard(3, 10, 9, Side::Player);
  EXPECT_FALSE(drawnBeforePause);
  EXPECT_TRUE(CardAt(160, 98));
  // A pause of 500 ms and a click of 30 ms; drawing the card and the total takes no time on this
  // clock.
  EXPECT_EQ(machine.NowMs() - start, 530u);
  EXPECT_EQ(machine.TakeTones(), "200/30");
}

TEST_F(HandDisplayTest, TheHouseRowLiesSideBySideThenOverlaps) {
  // The slot number serves as the shoe index too, which lays five different shoe entries.
  for (int slot = 1; slot <= 5; ++slot) LayCard(slot, slot, 10, Side::House);
  for (int x : {100, 170, 240}) EXPECT_TRUE(CardAt(x, 260)) << x;
  // 13 pixels of the black area between neighbours.
  EXPECT_EQ(bgi::GetPixel(160, 300), bgi::Black);
  EXPECT_EQ(bgi::GetPixel(230, 300), bgi::Black);
  // The fifth card covers the right 27 pixels of the fourth.
  EXPECT_TRUE(CardAt(340, 260));
  // The fourth card starts at 310 and stays visible up to column 339, so its white body must show
  // here.
  EXPECT_EQ(bgi::GetPixel(312, 300), bgi::White);
}

TEST_F(HandDisplayTest, OnlyCardsLaidWhileHand1IsPlayedAreRecorded) {
  game.state = state::kSplitHand1;
  LayCard(4, 17, 20, Side::Player);
  // The record holds the shoe index, not the card, under the number of the slot it was laid in.
  EXPECT_EQ(game.hand1Cards[4], 17);
  game.state = state::kMainHand;
  LayCard(5, 18, 20, Side::Player);
  game.state = state::kSplitHand2;
  LayCard(6, 19, 20, Side::Player);
  // Slots 5 and 6 were filled in other states, so their entries must still be 0, the value of an
  // unused slot.
  EXPECT_EQ(game.hand1Cards[5], 0);
  EXPECT_EQ(game.hand1Cards[6], 0);
}

TEST_F(HandDisplayTest, TheFaceDownCardIsImmediateAndSilent) {
  const std::uint64_t start = machine.NowMs();
  LayFaceDownCard(2, Side::House);
  EXPECT_EQ(machine.NowMs(), start);
  EXPECT_EQ(machine.TakeTones(), "");
  // House slot 2 is at x 170; 28 columns and 40 rows further in is the middle of the back. Either
  // shade of red may fall on that pixel.
  const int field = bgi::GetPixel(170 + 28, 300);  // the back's red field
  EXPECT_TRUE(field == bgi::Red || field == bgi::LightRed) << field;
}

TEST_F(HandDisplayTest, TheReplayOfHand1LaysItsCardsNarrowFromX250) {
  // Fills the record directly instead of playing a hand. The entries after the third are 0, which
  // ends the replay.
  game.hand1Cards[1] = 7;
  game.hand1Cards[2] = 20;
  game.hand1Cards[3] = 33;
  const std::uint64_t start = machine.NowMs();
  ReplaySplitHand1();
  // Each replayed card costs the same 530 ms as a newly laid one.
  EXPECT_EQ(machine.NowMs() - start, 3 * 530u);
  // The last card lies on top at x 274; the first shows its left edge at 250.
  EXPECT_TRUE(CardAt(274, 98));
  // The cards are 12 pixels apart, 250 + 2 * 12 = 274, so a narrow strip of the first one stays
  // visible. The next check finds black at 248, which shows that nothing lies further left.
  EXPECT_EQ(bgi::GetPixel(252, 138), bgi::White);
  EXPECT_EQ(bgi::GetPixel(248, 138), bgi::Black);
}

// A total field: "Total : " and the total right-aligned in two characters.
TEST_F(HandDisplayTest, TotalsAreRightAlignedInTwoCharacters) {
  struct Case {
    std::int16_t total;
    const char* text;
    Side side;
    int y;
  };
  for (Case c :
       {Case{9, "Total :  9", Side::Player, 73}, Case{21, "Total : 21", Side::House, 237}}) {
    ShowTotal(c.total, c.side);
    // The bar is seven rows high; the glyphs' blank eighth row is left out.
    const auto shown = Region(92, c.y, 194, c.y + 6);
    // Paints the expected field by hand over the real one, a dark gray bar with white text, and
    // then compares the two captures.
    bgi::SetFillStyle(bgi::SolidFill, bgi::DarkGray);
    bgi::Bar(92, c.y, 194, c.y + 6);
    bgi::SetColor(bgi::White);
    bgi::OutTextXY(92, c.y, c.text);
    EXPECT_EQ(shown, Region(92, c.y, 194, c.y + 6)) << c.text;
  }
}

TEST_F(HandDisplayTest, BadgeAmountsAreRightAlignedInFiveCharacters) {
  struct Case {
    bool win;
    std::int16_t slot;
    double amount;
    const char* text;
    int x;
  };
  // Badges for slots 1 and 2 start 150 pixels apart. A loss keeps its minus sign within the five
  // characters, and 19980 * 1.5 = 29970 fills them completely.
  for (Case c : {Case{false, 1, -10, "  -10", 105}, Case{true, 2, 15, "   15", 255},
                 Case{true, 1, 19980 * 1.5, "29970", 105}}) {
    if (c.win)
      ShowWinBadge(c.slot, c.amount);
    else
      ShowLossBadge(c.slot, c.amount);
    const auto shown = Region(c.x, 151, c.x + 74, 163);
    bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
    bgi::Bar(c.x + 3, 151, c.x + 73, 163);
    bgi::SetFillStyle(bgi::SolidFill, bgi::Green);
    // The green bar lies inside the black one and leaves a border one pixel wide at the left and
    // top, and two pixels wide at the right and bottom.
    bgi::Bar(c.x + 4, 152, c.x + 71, 161);
    BeginSmallText();
    bgi::SetColor(bgi::White);
    bgi::OutTextXY(c.x + 10, 151, c.text);
    EndSmallText();
    EXPECT_EQ(shown, Region(c.x, 151, c.x + 74, 163)) << c.text;
    // Read after EndSmallText, which must therefore have brought back the default font at size 1.
    bgi::TextSettings settings;
    bgi::GetTextSettings(settings);
    EXPECT_EQ(settings.font, bgi::DefaultFont);
    EXPECT_EQ(settings.charSize, 1);
  }
}

TEST_F(HandDisplayTest, APushBadgeLeavesTheAmountFieldAsItWas) {
  game.shoe[3] = MakeCard(9, 1);
  // The card covers x 100 to 156 and y 98 to 177, so the amount field holds card pixels that a
  // push badge must not disturb.
  LayCard(1, 3, 9, Side::Player);
  const auto below = Region(105, 151, 180, 163);
  ShowPushBadge(1);
  EXPECT_EQ(Region(105, 151, 180, 163), below);
  EXPECT_NE(bgi::GetPixel(105 + 37, 135), bgi::White);  // the plate covers the card there
}

TEST_F(HandDisplayTest, ClearingTheAreasRemovesCardsLabelsAndBadges) {
  // Puts something of each kind on the table first, so that clearing has cards, a label, a total
  // and a badge to remove.
  LayCard(1, 3, 9, Side::Player);
  ShowHandLabel("Hand 1");
  ShowFirstHandTotal(18);
  ShowWinBadge(2, 10);
  LayCard(1, 4, 9, Side::House);
  ClearPlayerCardArea();
  ClearHouseCardArea();
  // Samples every seventh column and fifth row, down to row 188, where the label bars end.
  for (int y = 93; y <= 188; y += 5)
    for (int x = 83; x <= 366; x += 7) ASSERT_EQ(bgi::GetPixel(x, y), bgi::Black) << x << "," << y;
  for (int y = 257; y <= 341; y += 5)
    for (int x = 83; x <= 552; x += 7) ASSERT_EQ(bgi::GetPixel(x, y), bgi::Black) << x << "," << y;
}

TEST_F(HandDisplayTest, LabelsSitOnBlueBarsBelowTheRow) {
  ShowHandLabel("Hand 2");
  ShowFirstHandTotal(18);
  EXPECT_EQ(bgi::GetPixel(125, 188), bgi::Blue);
  EXPECT_EQ(bgi::GetPixel(168, 180), bgi::Blue);
  EXPECT_EQ(bgi::GetPixel(265, 180), bgi::Blue);
  EXPECT_EQ(bgi::GetPixel(328, 188), bgi::Blue);
  int white = 0;
  for (int x = 265; x <= 328; ++x)
    for (int y = 179; y <= 188; ++y) white += bgi::GetPixel(x, y) == bgi::White;
  // The bar has 64 x 10 = 640 pixels, so more than 20 white ones show that text was written on it
  // without fixing its shape.
  EXPECT_GT(white, 20);
}

}  // namespace
