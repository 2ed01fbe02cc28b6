/*
 * Plays whole commands (deal, take, double, stay) against a stacked shoe on a virtual clock, then
 * checks the game record, the tones, the message line and pixels. DealWith lays the cards out as
 * player, house, player, hole card, then the player's further cards and last the house's draws, so
 * a test knows who gets which card. TakeTones empties the tone log, so it is called before a step
 * whose sounds are checked alone.
 */
#include <set>
#include <vector>

#include "game/display/buttons.h"
#include "game/display/hand_display.h"
#include "game/display/indicators.h"
#include "game/display/message_numbers.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/rules/hand_values.h"
#include "tests/game/rules/rules_fixture.h"

namespace {

class DealTest : public RulesTest {};

// Hertz over milliseconds, a dash for silence. The 500 ms after the last click are not listed,
// though the 1590 ms measured for the deal include them.
constexpr char kDealTones[] = "200/30 -/500 200/30 -/500 200/30";

// Both corners are included: the house's total field, 92..194 by 237..243, gives 103 * 7 = 721
// pixels.
std::vector<std::uint8_t> Region(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(static_cast<std::uint8_t>(bgi::GetPixel(x, y)));
  return out;
}

// The house's total field, drawn afresh showing this total.
std::vector<std::uint8_t> HouseTotalFieldShowing(int total) {
  // This overwrites the field on the screen, so what the game drew there has to be read first.
  ShowTotal(static_cast<std::int16_t>(total), Side::House);
  return Region(92, 237, 194, 243);
}

TEST_F(DealTest, DealsPlayerHousePlayerThenTheHoleCardFaceDown) {
  Stack({Card(9), Card(7), Card(5), Card('K')});
  EXPECT_EQ(Timed([] { DealCommand(); }), 3u * 530u);  // no pause or click for the hole card
  EXPECT_EQ(machine.TakeTones(), kDealTones);
  EXPECT_EQ(game.state, state::kMainHand);
  EXPECT_EQ(lastMessage, msg::kPlayYourHand);
  EXPECT_EQ(game.playerTotal, 14);
  EXPECT_EQ(game.playerSlot, 3);
  EXPECT_EQ(game.houseTotal, 17);  // the hidden king is already counted
  EXPECT_EQ(game.houseSlot, 2);    // turned over later in the same slot
  // Four draws from index 1 end at 5, the hole card's place.
  EXPECT_EQ(game.holeIndex, 5);
  EXPECT_EQ(game.savedWager, 10);
  EXPECT_FALSE(game.pairDealt);
}

TEST_F(DealTest, DealInTheMiddleOfAHandIsRefusedAtLengthAndTouchesNothing) {
  Stack({Card(9), Card(7), Card(5), Card('K')});
  DealCommand();
  machine.TakeTones();
  const GameRecord before = game;
  EXPECT_EQ(Timed([] { DealCommand(); }), 7000u);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kCannotDeal);
  EXPECT_EQ(game.shoeIndex, before.shoeIndex);
  EXPECT_EQ(game.playerTotal, before.playerTotal);
  EXPECT_EQ(game.state, state::kMainHand);
}

TEST_F(DealTest, TakeAndDoubleBeforeADealAreRefusedShortly) {
  for (auto command : {TakeCommand, DoubleCommand}) {
    // 2000 ms of buzz and 1000 ms of wait.
    EXPECT_EQ(Timed(command), 3000u);
    EXPECT_EQ(machine.TakeTones(), "200/2000");
    EXPECT_EQ(lastMessage, msg::kDealFirst);
    EXPECT_EQ(game.shoeIndex, 1);
    EXPECT_EQ(game.wager, 10);
  }
}

TEST_F(DealTest, GoingOverOnATakeEndsTheDealWithoutTheHouseDrawing) {
  // 10 + 6 + 10 = 26. The house's 15 would call for a draw, and its 9 lies at position 7: an index
  // of 6 shows it stayed there.
  DealWith({Card(10), Card(6), Card(10)}, {Card(10), Card(5), Card(9)});
  machine.TakeTones();
  std::int16_t comment = 0;
  WatchMessageAt(530 + 2000 + 530 + 500, &comment);  // in the 1000 ms after the turned card
  // The card, the buzz, the turned card, then one second for the player to see the hand.
  EXPECT_EQ(Timed(TakeCommand), 530u + 2000 + 530 + 1000);
  EXPECT_GE(comment, msg::kHouseWinsFirst);
  EXPECT_LE(comment, msg::kHouseWinsFirst + 3);
  // The card and its click, the buzz, the turned hole card and its click.
  EXPECT_EQ(machine.TakeTones(), "200/30 200/2000 -/500 200/30");
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.score, -10);
  EXPECT_EQ(game.houseSlot, 2);  // the house drew nothing
  EXPECT_EQ(game.houseTotal, 15);
  EXPECT_EQ(game.shoeIndex, 6);
  EXPECT_EQ(lastMessage, msg::kNextHand);
}

// Over many seeds, so that a comment outside the range, or one of the four that never
// comes up, is seen.
TEST_F(DealTest, TheBustCommentIsOneOfMessages6To9AndEachOfThemComesUp) {
  std::set<std::int16_t> comments;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    // Each round reuses positions 2 to 6; otherwise 100 rounds would walk 500 cards into the shoe.
    game.shoeIndex = 1;
    DealWith({Card(10), Card(6), Card(10)}, {Card(10), Card(5)});
    // Seeded after the deal, so that the take starts from this seed whatever the deal used up.
    SeedRandom(seed);
    std::int16_t comment = 0;
    WatchMessageAt(530 + 2000 + 530 + 500, &comment);
    TakeCommand();
    comments.insert(comment);
  }
  EXPECT_EQ(comments, (std::set<std::int16_t>{6, 7, 8, 9}));
}

TEST_F(DealTest, WithSixCardsTakeShowsTheWindowDrawsNothingAndStayThenWins) {
  DealWith({Card(2), Card(2), Card(2), Card(3), Card(4), Card(5)}, {Card(10), Card(5), Card(6)});
  for (int i = 0; i < 4; ++i) TakeCommand();
  ASSERT_EQ(game.playerSlot, 7);
  ASSERT_EQ(game.playerTotal, 18);
  machine.TakeTones();
  const auto index = game.shoeIndex;
  // The window waits for the player; a key ends it.
  machine.At(machine.NowMs() + 100, [] { crt::PushKey(13); });
  std::uint8_t windowFill = 0;
  // Runs before the key pushed at 100 ms, although it is set up later: it has to see the window
  // while it is up.
  machine.At(machine.NowMs() + 50, [&] { windowFill = bgi::GetPixel(100, 160); });
  TakeCommand();
  EXPECT_EQ(windowFill, bgi::Red);
  EXPECT_EQ(game.shoeIndex, index);
  EXPECT_EQ(game.playerSlot, 7);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kPressToContinue);
  EXPECT_NE(bgi::GetPixel(100, 160), bgi::Red);  // the table is back
  // Six cards at 18 beat the house's 21.
  StayCommand();
  EXPECT_EQ(game.houseTotal, 21);
  EXPECT_EQ(game.mainResult, -1);
  EXPECT_EQ(game.score, 10);
}

TEST_F(DealTest, DoubleBetsTwiceTheWagerForOneCardAndTheWagerComesBack) {
  game.wager = 100;
  DealWith({Card(6), Card(5), Card(9)}, {Card(10), Card(8)});
  DoubleCommand();
  EXPECT_EQ(game.playerSlot, 4);
  EXPECT_EQ(game.playerTotal, 20);
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.score, 200);
  EXPECT_EQ(game.wager, 100);
}

TEST_F(DealTest, ADoubleThatGoesOverLosesTwiceTheWager) {
  game.wager = 100;
  DealWith({Card(10), Card(5), Card(9)}, {Card(10), Card(8)});
  DoubleCommand();
  EXPECT_EQ(game.score, -200);
  EXPECT_EQ(game.wager, 100);
  // A house hand that is played out moves the slot to 3 for the turned hole card; 2 shows that
  // going over settled the deal without that.
  EXPECT_EQ(game.houseSlot, 2);
}

TEST_F(DealTest, DoubleOnASoftTwentyOneDrawsAndStands) {
  // Ace and ten make 21, then the 5 brings the ace down to 1: 16 loses to 17, at twice the wager
  // of 10.
  DealWith({Card('A'), Card(10), Card(5)}, {Card(10), Card(7)});
  DoubleCommand();
  EXPECT_EQ(game.playerTotal, 16);
  EXPECT_FALSE(game.mainNatural);
  EXPECT_EQ(game.mainResult, 1);
  EXPECT_EQ(game.score, -20);
}

TEST_F(DealTest, DoubleHasNoSixCardLimitAndASeventhCardEndsTheSixCardRule) {
  // Six cards make 14 and the seventh 16, which moves the slot to 8. With the six-card rule still
  // on, this would be a win.
  DealWith({Card(2), Card(2), Card(2), Card(2), Card(3), Card(3), Card(2)}, {Card(10), Card(9)});
  for (int i = 0; i < 4; ++i) TakeCommand();
  ASSERT_EQ(game.playerSlot, 7);
  DoubleCommand();
  EXPECT_EQ(game.playerSlot, 8);
  EXPECT_EQ(game.playerTotal, 16);
  EXPECT_EQ(game.mainResult, 1);  // seven cards: the house's 19 wins
  EXPECT_EQ(game.score, -20);
}

TEST_F(DealTest, TheHouseTotalFieldShowsOnlyTheFaceUpCardUntilTheHoleCardIsTurned) {
  Stack({Card(9), Card(7), Card(5), Card('K')});
  DealCommand();
  const auto afterDeal = Region(92, 237, 194, 243);
  EXPECT_EQ(game.houseTotal, 17);
  EXPECT_EQ(afterDeal, HouseTotalFieldShowing(7));
  // Replaces the 7 that the helper drew, so that the field read below is what StayCommand put
  // there.
  ShowTotal(0, Side::House);
  StayCommand();
  const auto afterTurn = Region(92, 237, 194, 243);
  EXPECT_EQ(afterTurn, HouseTotalFieldShowing(17));
}

TEST_F(DealTest, TheWagerBoxKeepsShowingTheUndoubledWager) {
  // These globals outlive the test, so they are put back at the end. A failed EXPECT does not
  // leave the test, so the restore is still reached.
  const auto keptX = wagerBoxX, keptY = wagerBoxY;
  wagerBoxX = 450;
  wagerBoxY = 170;
  game.wager = 100;
  ShowWager(game.wager);
  const auto box = Region(440, 160, 500, 195);
  DealWith({Card(6), Card(5), Card(9)}, {Card(10), Card(8)});
  DoubleCommand();
  EXPECT_EQ(game.score, 200);
  EXPECT_EQ(Region(440, 160, 500, 195), box);
  wagerBoxX = keptX;
  wagerBoxY = keptY;
}

}  // namespace
