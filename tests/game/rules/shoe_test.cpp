/*
 * Checks the order of a fresh shoe, its shuffling and drawing, and the points at which a deal or a
 * draw reshuffles. Cards sit at positions 1 to 52 of a 53-entry array, so whole-shoe ranges start
 * at begin() + 1. shoeIndex holds the last position drawn. A deal reads it to choose between
 * dealing on and a full shuffle, while a draw past 52 mixes the earlier deals' cards, wraps to 1
 * and sets reshufflePending for the next deal.
 */
#include "game/rules/shoe.h"

#include <algorithm>
#include <array>

#include "game/rules/hand_values.h"
#include "tests/game/rules/rules_fixture.h"

namespace {

class ShoeTest : public RulesTest {};

TEST_F(ShoeTest, BuiltOrderRunsTwoToAceSuitBySuit) {
  BuildShoe();
  // A position is (suit - 1) * 13 + rank place, with 2 in place 1 and the ace in place 13: the
  // queen of suit 3 is 26 + 11 = 37.
  EXPECT_EQ(game.shoe[1], MakeCard(2, 1));
  EXPECT_EQ(game.shoe[9], MakeCard(10, 1));
  EXPECT_EQ(game.shoe[13], MakeCard('A', 1));
  EXPECT_EQ(game.shoe[14], MakeCard(2, 2));
  EXPECT_EQ(game.shoe[37], MakeCard('Q', 3));
  EXPECT_EQ(game.shoe[52], MakeCard('A', 4));
  // The card word: suit in the low byte, rank code in the high byte.
  EXPECT_EQ(game.shoe[52], ('A' << 8) | 4);
}

TEST_F(ShoeTest, ShuffleMixesOnlyTheFirstNPositionsAndKeepsEveryCard) {
  BuildShoe();
  const auto before = game.shoe;
  Shuffle(20);
  for (int i = 21; i <= 52; ++i) EXPECT_EQ(game.shoe[i], before[i]) << i;
  EXPECT_TRUE(
      std::is_permutation(game.shoe.begin() + 1, game.shoe.begin() + 21, before.begin() + 1));
  EXPECT_NE(game.shoe, before);
  Shuffle(52);
  EXPECT_TRUE(std::is_permutation(game.shoe.begin() + 1, game.shoe.end(), before.begin() + 1));
}

TEST_F(ShoeTest, TheSameSeedGivesTheSameShuffle) {
  std::array<std::array<CardWord, 53>, 2> shoes;
  for (auto& shoe : shoes) {
    SeedRandom(12345);
    // The shoe is rebuilt each time because a shuffle starts from the current order; the seed
    // alone would not fix the result.
    BuildShoe();
    Shuffle(52);
    shoe = game.shoe;
  }
  EXPECT_EQ(shoes[0], shoes[1]);
  SeedRandom(12346);
  BuildShoe();
  Shuffle(52);
  EXPECT_NE(game.shoe, shoes[0]);
}

TEST_F(ShoeTest, RandomStaysInRangeAndReachesEveryValue) {
  std::array<int, 5> seen{};
  for (int i = 0; i < 1000; ++i) {
    const int r = Random(5);
    // These must stop the test, since r indexes seen on the next step.
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
    ++seen[r];
  }
  // An even spread gives about 200 each, so 120 leaves wide room for chance.
  for (int count : seen) EXPECT_GT(count, 120);
}

TEST_F(ShoeTest, DrawAdvancesFirstSoTheFirstCardAfterAShuffleIsPosition2) {
  game.shoeIndex = 1;
  EXPECT_EQ(DrawFromShoe(), game.shoe[2]);
  EXPECT_EQ(game.shoeIndex, 2);
}

TEST_F(ShoeTest, ADealAtPosition46DealsOnWithoutShuffling) {
  game.shoeIndex = 46;
  const auto before = game.shoe;
  DealCommand();
  EXPECT_EQ(game.shoe, before);
  EXPECT_EQ(game.dealStartIndex, 46);
  EXPECT_EQ(game.shoeIndex, 50);
  EXPECT_EQ(game.holeIndex, 50);
}

TEST_F(ShoeTest, ADealAtPosition47ShufflesAllAndTakesPositions2To5) {
  // Four cards from here would still fit, at 48 to 51, yet the deal shuffles: 46 is the last index
  // that deals on.
  game.shoeIndex = 47;
  const auto before = game.shoe;
  DealCommand();
  EXPECT_NE(game.shoe, before);
  EXPECT_EQ(game.dealStartIndex, 1);
  EXPECT_EQ(game.shoeIndex, 5);
  EXPECT_EQ(game.holeIndex, 5);
}

TEST_F(ShoeTest, RunningOutMidDealMixesOnlyEarlierDealsAndShufflesFullyNextDeal) {
  game.dealStartIndex = 40;
  game.shoeIndex = 52;
  const auto before = game.shoe;
  const CardWord drawn = DrawFromShoe();
  EXPECT_EQ(game.shoeIndex, 1);
  EXPECT_TRUE(game.reshufflePending);
  EXPECT_EQ(drawn, game.shoe[1]);
  // Positions 39 and 40 and the current deal's own cards stay where they are.
  for (int i = 39; i <= 52; ++i) EXPECT_EQ(game.shoe[i], before[i]) << i;
  EXPECT_NE(game.shoe, before);
  EXPECT_TRUE(
      std::is_permutation(game.shoe.begin() + 1, game.shoe.begin() + 39, before.begin() + 1));

  // The next deal starts from a full shuffle, even though the index is low.
  game.state = state::kWaitingForDeal;
  // 10 is far below the limit of 46, so only the pending flag can cause this shuffle.
  game.shoeIndex = 10;
  const auto afterRunOut = game.shoe;
  DealCommand();
  EXPECT_FALSE(game.reshufflePending);
  EXPECT_EQ(game.dealStartIndex, 1);
  EXPECT_EQ(game.shoeIndex, 5);
  // The run-out left 39 to 52 alone, so a change there shows that this shuffle covered the whole
  // shoe.
  EXPECT_FALSE(std::equal(game.shoe.begin() + 39, game.shoe.end(), afterRunOut.begin() + 39));
}

TEST_F(ShoeTest, RunningOutInsideAPlayedDealKeepsDealingFromPosition1) {
  // A deal starting at 46 that takes two more cards passes position 52.
  game.shoeIndex = 46;
  Stack({Card(2), Card(10), Card(3), Card(10), Card(2), Card(2)}, 47);
  DealCommand();
  ASSERT_EQ(game.shoeIndex, 50);
  TakeCommand();
  TakeCommand();
  EXPECT_EQ(game.shoeIndex, 52);
  TakeCommand();
  EXPECT_EQ(game.shoeIndex, 1);
  EXPECT_TRUE(game.reshufflePending);
  EXPECT_EQ(game.playerSlot, 6);
  // 9 so far, so even an ace from position 1 counts 11.
  EXPECT_EQ(game.playerTotal, 9 + PointValue(RankCode(game.shoe[1])));
}

}  // namespace
