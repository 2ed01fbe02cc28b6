#include "game/rules/settlement.h"

#include <set>
#include <string>
#include <vector>

#include "game/display/message_numbers.h"
#include "game/platform/graphics.h"
#include "game/rules/hand_values.h"
#include "tests/game/rules/rules_fixture.h"
#include "tests/support/case_name.h"

namespace {

class SettlementTest : public RulesTest {};

struct Deal {
  const char* name;
  std::vector<CardWord> player;  // the first two are dealt, the rest taken one by one
  std::vector<CardWord> house;   // the first two are dealt, the rest drawn by the house
  std::int16_t result;           // 1 the house wins, -1 the player wins, 0 a push
  double scoreChange;            // on a wager of 10
  std::int16_t houseSlotAfter;
};

class UnsplitResultTest : public SettlementTest, public ::testing::WithParamInterface<Deal> {};

TEST_P(UnsplitResultTest, SettlesByTheResultRules) {
  const Deal& d = GetParam();
  DealWith(d.player, d.house);
  for (std::size_t i = 2; i < d.player.size(); ++i) TakeCommand();
  StayCommand();
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.mainResult, d.result);
  EXPECT_EQ(game.score, d.scoreChange);
  EXPECT_EQ(game.houseSlot, d.houseSlotAfter);
  EXPECT_EQ(game.wager, 10);
  EXPECT_EQ(lastMessage, msg::kNextHand);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, UnsplitResultTest,
    ::testing::Values(
        Deal{"20 pushes 20", {Card(10), Card('Q')}, {Card('K'), Card(10)}, 0, 0, 3},
        Deal{"natural beats 19", {Card('A'), Card('K')}, {Card(10), Card(9)}, -1, 15, 3},
        Deal{"natural pushes a house natural",
             {Card('A'), Card('K')},
             {Card('A'), Card('K')},
             0,
             0,
             3},
        Deal{"natural beats a three-card 21",
             {Card('A'), Card('K')},
             {Card(6), Card(5), Card(10)},
             -1,
             15,
             4},
        Deal{"three-card 21 pushes a house natural",
             {Card(7), Card(7), Card(7)},
             {Card('A'), Card('J')},
             0,
             0,
             3},
        Deal{"three-card 21s push",
             {Card(7), Card(7), Card(7)},
             {Card(6), Card(5), Card(10)},
             0,
             0,
             4},
        Deal{"six cards at 18 beat 20",
             {Card(2), Card(2), Card(2), Card(3), Card(4), Card(5)},
             {Card(10), Card('K')},
             -1,
             10,
             3},
        // Six cards at exactly 21 still win, even where a 21 of the house pushes others.
        Deal{"six cards at 21 beat a house natural",
             {Card(2), Card(2), Card(2), Card(3), Card(4), Card(8)},
             {Card('A'), Card('K')},
             -1,
             10,
             3},
        Deal{"six cards at 21 beat a three-card house 21",
             {Card(2), Card(2), Card(2), Card(3), Card(4), Card(8)},
             {Card(6), Card(5), Card(10)},
             -1,
             10,
             4},
        Deal{"house 16 draws and wins",
             {Card(10), Card(8)},
             {Card(10), Card(6), Card(5)},
             1,
             -10,
             4},
        Deal{"house soft 17 stands", {Card(10), Card(8)}, {Card('A'), Card(6), Card(5)}, -1, 10, 3},
        Deal{"house goes over", {Card(10), Card(9)}, {Card(10), Card(6), Card(10)}, -1, 10, 4},
        Deal{"higher house wins", {Card(10), Card(8)}, {Card(10), Card(9)}, 1, -10, 3},
        Deal{"lower house loses", {Card(10), Card(9)}, {Card(10), Card(8)}, -1, 10, 3},
        Deal{"ten house cards",
             {Card(10), Card(7)},
             {Card(2), Card(2), Card(2), Card(2), Card(3), Card('A'), Card('A'), Card('A'),
              Card('A'), Card(2)},
             0,
             0,
             11}),
    NameFromRow{});

struct Outcome {
  const char* name;
  std::vector<CardWord> player, house;
  std::string tones;  // after the turned hole card's click
  int firstComment, lastComment;
  std::uint64_t commentAtMs;  // after the hole card; a lost hand's comment comes after the buzz
};

std::string Rising(int first, int last) {
  std::string tones;
  for (int f = first; f <= last; f += 10) {
    if (f > first) tones += ' ';
    tones += std::to_string(f) + "/200";
  }
  return tones;
}

std::string PushTune() {
  std::string push;
  for (int r = 0; r < 3; ++r) push += std::string(r ? " -/800 " : "") + Rising(210, 240);
  return push;
}

// The sound and the comment of each outcome, and how long the settlement takes.
class OutcomeTest : public SettlementTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(OutcomeTest, HasItsSoundAndComment) {
  const Outcome& c = GetParam();
  DealWith(c.player, c.house);
  machine.TakeTones();
  std::int16_t comment = 0;
  WatchMessageAt(530 + c.commentAtMs, &comment);
  StayCommand();
  EXPECT_EQ(machine.TakeTones(), "200/30 " + c.tones);
  EXPECT_GE(comment, c.firstComment);
  EXPECT_LE(comment, c.lastComment);
}

INSTANTIATE_TEST_SUITE_P(
    EachOutcome, OutcomeTest,
    ::testing::Values(
        Outcome{"win", {Card(10), Card(9)}, {Card(10), Card(8)}, Rising(110, 200), 11, 15, 1000},
        Outcome{
            "natural", {Card('A'), Card(10)}, {Card(10), Card(8)}, Rising(110, 300), 11, 15, 1000},
        Outcome{"push", {Card(10), Card(9)}, {Card(10), Card(9)}, PushTune(), 50, 50, 1000},
        Outcome{"loss", {Card(10), Card(7)}, {Card(10), Card(8)}, "200/2000", 30, 30, 1000}),
    NameFromRow{});

// The black edge of the amount field of the badge over the main hand.
int MainBadgeAmountEdge() { return bgi::GetPixel(105 + 3, 163); }

TEST_F(SettlementTest, ALossShowsItsBadgeBeforeTheBuzz) {
  DealWith({Card(10), Card(7)}, {Card(10), Card(8)});
  int duringBuzz = -1;
  machine.At(machine.NowMs() + 530 + 1000, [&] { duringBuzz = MainBadgeAmountEdge(); });
  StayCommand();
  EXPECT_EQ(duringBuzz, bgi::Black);
}

TEST_F(SettlementTest, AWinShowsItsBadgeAfterItsTune) {
  DealWith({Card(10), Card(9)}, {Card(10), Card(8)});
  int duringTune = -1;
  machine.At(machine.NowMs() + 530 + 1000, [&] { duringTune = MainBadgeAmountEdge(); });
  StayCommand();
  EXPECT_NE(duringTune, bgi::Black);  // still the card beneath
  EXPECT_EQ(MainBadgeAmountEdge(), bgi::Black);
}

// Over many seeds, so that a comment outside the range, or one of the five that never
// comes up, is seen.
TEST_F(SettlementTest, TheWinCommentIsOneOfMessages11To15AndEachOfThemComesUp) {
  std::set<std::int16_t> comments;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    game.shoeIndex = 1;
    DealWith({Card(10), Card(9)}, {Card(10), Card(8)});
    SeedRandom(seed);
    std::int16_t comment = 0;
    WatchMessageAt(530 + 1000, &comment);  // while the win tune plays
    StayCommand();
    comments.insert(comment);
  }
  EXPECT_EQ(comments, (std::set<std::int16_t>{11, 12, 13, 14, 15}));
}

TEST_F(SettlementTest, BadgesSitOverTheHandWithTheAmountBelow) {
  DealWith({Card('A'), Card('K')}, {Card(10), Card(9)});
  StayCommand();
  // The win badge at x 105, y 120: its amount field is black-edged green from y 151.
  EXPECT_EQ(bgi::GetPixel(105 + 3, 163), bgi::Black);
  EXPECT_EQ(bgi::GetPixel(105 + 5, 160), bgi::Green);
  bool white = false;
  for (int x = 105 + 10; x < 105 + 71; ++x)
    for (int y = 152; y <= 161; ++y) white |= bgi::GetPixel(x, y) == bgi::White;
  EXPECT_TRUE(white);  // the amount 15
}

TEST_F(SettlementTest, StayWithoutAHandIsRefusedAtLengthThenAsksForADeal) {
  EXPECT_EQ(Timed([] { StayCommand(); }), 7000u);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kNextHand);
  EXPECT_EQ(game.score, 0);
}

TEST_F(SettlementTest, TheScoreGoesNegativeAndKeepsCounting) {
  for (int round = 0; round < 3; ++round) {
    game.shoeIndex = 1;
    DealWith({Card(10), Card(7)}, {Card(10), Card(8)});
    StayCommand();
  }
  EXPECT_EQ(game.score, -30);
  EXPECT_EQ(game.state, state::kWaitingForDeal);
}

}  // namespace

namespace {

struct SplitHandCase {
  const char* name;
  std::int16_t total, slot;     // the split hand: its total and its slot counter
  std::vector<CardWord> house;  // face up, hole, then the house's draws
  std::int16_t result;
};

// Every rule for a split hand, in its order, against a house that ends on the given cards.
class SplitResultTest : public SettlementTest,
                        public ::testing::WithParamInterface<SplitHandCase> {};

TEST_P(SplitResultTest, SettlesByTheResultRules) {
  const SplitHandCase& c = GetParam();
  // The house's two cards dealt and counted as a deal counts them, the hole face down.
  Stack(c.house);
  AddCardToHouseHand();
  game.houseTotal = static_cast<std::int16_t>(
      game.houseTotal + CardValue(game.houseTotal, game.houseHasAce, game.houseSoftAce));
  game.holeIndex = game.shoeIndex;
  game.state = state::kMainHand;
  game.splitActive = true;
  // Hand 1 is the case; hand 2 a plain 12 that the house's draws decide.
  game.hand1Total = c.total;
  game.hand1Slot = c.slot;
  game.hand2Total = 12;
  game.hand2Slot = 3;
  HousePlay();
  EXPECT_EQ(game.hand1Result, c.result);
  EXPECT_EQ(game.houseSlot, static_cast<std::int16_t>(c.house.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, SplitResultTest,
    ::testing::Values(
        SplitHandCase{"lower than the house", 18, 3, {Card(10), Card(9)}, 1},
        SplitHandCase{"higher than the house", 20, 3, {Card(10), Card(9)}, -1},
        SplitHandCase{"equal to the house", 19, 4, {Card(10), Card(9)}, 0},
        SplitHandCase{"house goes over", 12, 3, {Card(10), Card(6), Card(10)}, -1},
        SplitHandCase{
            "over 21 loses even when the house goes over", 22, 4, {Card(10), Card(6), Card(10)}, 1},
        SplitHandCase{"two-card 21 beats a three-card 21", 21, 3, {Card(6), Card(5), Card(10)}, -1},
        SplitHandCase{"two-card 21s push", 21, 3, {Card('A'), Card('K')}, 0},
        SplitHandCase{
            "three-card 21 pushes a three-card 21", 21, 4, {Card(6), Card(5), Card(10)}, 0},
        SplitHandCase{"three-card 21 pushes a house natural", 21, 4, {Card('A'), Card('Q')}, 0},
        SplitHandCase{
            "six cards under 21 beat a house 21", 18, 7, {Card(6), Card(5), Card(10)}, -1},
        SplitHandCase{"six cards over 21 still lose", 23, 7, {Card(10), Card(6), Card(10)}, 1},
        SplitHandCase{"seven cards are no six-card hand", 18, 8, {Card(10), Card('K')}, 1}),
    NameFromRow{});

}  // namespace
