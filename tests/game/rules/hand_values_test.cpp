/*
 * Checks how cards turn into totals, from single CardValue calls up to a dealt hand. Stack puts
 * known cards from shoe position 2 on, and as the fixture leaves shoeIndex at 1, the first draw
 * takes the first of them. Running totals, ace flags, pair detection and the counters of the hand
 * in play are then compared with figures worked out by hand.
 */
#include "game/rules/hand_values.h"

#include <string>
#include <vector>

#include "tests/game/rules/rules_fixture.h"
#include "tests/support/case_name.h"

namespace {

class HandValuesTest : public RulesTest {};

// ranks and totals need the same length, as the test looks up a total for each card.
struct HandCase {
  std::vector<int> ranks;
  std::vector<int> totals;  // the running total after each card
  bool softAtEnd;
};

// The ranks as the case's name: A_9_A_5.
std::string RanksName(const ::testing::TestParamInfo<HandCase>& info) {
  std::string name;
  for (int r : info.param.ranks) {
    if (!name.empty()) name += '_';
    // The code of 'A' is 65, so letters fall above 10 and are printed as characters.
    name += r <= 10 ? std::to_string(r) : std::string(1, char(r));
  }
  return name;
}

class RunningTotalTest : public HandValuesTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(RunningTotalTest, FollowsTheAceRules) {
  const HandCase& c = GetParam();
  std::vector<CardWord> cards;
  for (int r : c.ranks) cards.push_back(Card(r));
  Stack(cards);
  std::int16_t total = 0;
  bool hasAce = false, softAce = false;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // CardValue draws the next card itself and returns what to add, which can be negative: in A 9
    // A 5 the soft 21 takes a 5, the ace drops from 11 to 1, and 5 - 10 = -5 leaves 16. Both flags
    // carry over from card to card.
    total = static_cast<std::int16_t>(total + CardValue(total, hasAce, softAce));
    EXPECT_EQ(total, c.totals[i]) << "card " << i + 1;
  }
  EXPECT_EQ(softAce, c.softAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, RunningTotalTest,
    ::testing::Values(
        HandCase{{'A', 'A'}, {11, 12}, true},           // soft 12: the first ace still counts 11
        HandCase{{'A', 'A', 10}, {11, 12, 12}, false},  // the ten adds nothing, now hard 12
        HandCase{{5, 5, 'A'}, {5, 10, 21}, true},       // the ace counts 11
        HandCase{{8, 3, 'A'}, {8, 11, 12}, false},      // 11 + 11 is too much: the ace counts 1
        HandCase{{'A', 9, 'A', 5}, {11, 20, 21, 16}, false},
        HandCase{{'A', 10, 'A'}, {11, 21, 12}, false},  // soft 21 plus an ace
        HandCase{{10, 'K', 'A'}, {10, 20, 21}, false},
        HandCase{{10, 5, 6, 'A'}, {10, 15, 21, 22}, false},         // hard 21 plus an ace is over
        HandCase{{9, 3, 'A', 'A', 6}, {9, 12, 13, 14, 20}, false},  // a first ace at 1 stays 1
        HandCase{{'J', 'Q'}, {10, 20}, false}, HandCase{{'A', 6, 10}, {11, 17, 17}, false},
        HandCase{{2, 'A', 'A', 'A'}, {2, 13, 14, 15}, true}),
    RanksName);

struct PairCase {
  const char* name;
  CardWord first, second;
  bool pair;
};

class PairTest : public HandValuesTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, CourtCardsCountTenButOnlyEqualRanksArePairs) {
  const PairCase& c = GetParam();
  // The nines go to the house, so the player's cards lie at positions 2 and 4, the pair indexes
  // expected below.
  Stack({c.first, Card(9), c.second, Card(9)});
  DealCommand();
  EXPECT_EQ(game.pairDealt, c.pair);
  if (c.pair) {
    EXPECT_EQ(game.pairIndex1, 2);
    EXPECT_EQ(game.pairIndex2, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, PairTest,
                         ::testing::Values(PairCase{"ten and king", Card(10), Card('K'), false},
                                           PairCase{"two sevens", Card(7, 1), Card(7, 4), true},
                                           PairCase{"two queens", Card('Q', 2), Card('Q', 3), true},
                                           PairCase{"two aces", Card('A'), Card('A', 2), true},
                                           PairCase{"jack and queen", Card('J'), Card('Q'), false}),
                         NameFromRow{});

TEST_F(HandValuesTest, TheHoleCardIsCountedWhenDealtSoTheHouseFlagsKnowIt) {
  // The house holds 6 and an ace: 6 + 11 = 17, soft while the ace is still face down.
  Stack({Card(10), Card(6), Card(9), Card('A'), Card(10)});
  DealCommand();
  EXPECT_EQ(game.houseTotal, 17);
  EXPECT_TRUE(game.houseSoftAce);
  EXPECT_TRUE(game.houseHasAce);
}

TEST_F(HandValuesTest, AddingToThePlayerFollowsTheState) {
  Stack({Card(4), Card(10), Card(5)});
  // The state picks hand 1: 8 + 4 = 12, then 12 + 10 = 22 goes over.
  game.state = state::kSplitHand1;
  game.hand1Total = 8;
  game.hand1Slot = 2;
  bool bust = false;
  EXPECT_EQ(AddCardToPlayerHand(bust), 12);
  EXPECT_EQ(game.hand1Slot, 3);
  EXPECT_EQ(game.playerTotal, 0);
  EXPECT_EQ(AddCardToPlayerHand(bust), 22);
  EXPECT_TRUE(bust);
  EXPECT_TRUE(game.hand1Bust);
  EXPECT_FALSE(game.hand2Bust);

  // In this state there is no hand to add to, so the 5 stays in the shoe.
  game.state = state::kExitConfirmation;
  const auto index = game.shoeIndex;
  EXPECT_EQ(AddCardToPlayerHand(bust), 0);
  EXPECT_EQ(game.shoeIndex, index);  // nothing drawn
}

}  // namespace
