/*
 * Drives the four wager arrows through accepted and refused steps, then plays a doubled deal to
 * see which wager survives it. One table starts from wagers at and around the limits of 10 and
 * 9990; the other crosses three hand states with the four arrows. Both parameterised tests time
 * the call and then read the wager and lastMessage, since a refusal shows as a message and a 3000
 * ms delay with the wager unchanged.
 */
#include <string>
#include <tuple>
#include <vector>

#include "game/display/message_numbers.h"
#include "tests/game/rules/rules_fixture.h"
#include "tests/support/case_name.h"

namespace {

class WagerTest : public RulesTest {};

struct ArrowCase {
  const char* name;
  std::int16_t from;
  void (*arrow)();
  std::int16_t to;
  std::int16_t refusal;  // 0 when accepted
};

class ArrowTest : public WagerTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, MovesTheWagerWithinItsLimits) {
  const ArrowCase& c = GetParam();
  game.wager = c.from;
  // Cleared so that an accepted arrow can be shown to leave no message behind.
  lastMessage = 0;
  const auto took = Timed(c.arrow);
  EXPECT_EQ(game.wager, c.to);
  if (c.refusal != 0) {
    EXPECT_EQ(lastMessage, c.refusal);
    EXPECT_EQ(machine.TakeTones(), "200/2000");
    // The 2000 ms buzz is part of these 3000 ms.
    EXPECT_EQ(took, 3000u);
  } else {
    EXPECT_EQ(lastMessage, 0);
    EXPECT_EQ(machine.TakeTones(), "");
    EXPECT_EQ(took, 0u);
  }
}

// A step that would pass a limit is refused whole, not cut short: 9950 up 100 stays at 9950
// instead of stopping at 9990, and 100 down 100 stays at 100 because 0 is below the minimum.
INSTANTIATE_TEST_SUITE_P(
    Limits, ArrowTest,
    ::testing::Values(ArrowCase{"10 up 10", 10, RaiseWager10, 20, 0},
                      ArrowCase{"10 up 100", 10, RaiseWager100, 110, 0},
                      ArrowCase{"110 down 100", 110, LowerWager100, 10, 0},
                      ArrowCase{"20 down 10", 20, LowerWager10, 10, 0},
                      ArrowCase{"10 down 10 refused", 10, LowerWager10, 10, 24},
                      ArrowCase{"10 down 100 refused", 10, LowerWager100, 10, 24},
                      ArrowCase{"100 down 100 refused", 100, LowerWager100, 100, 24},
                      ArrowCase{"9990 up 10 refused", 9990, RaiseWager10, 9990, 23},
                      ArrowCase{"9950 up 100 refused", 9950, RaiseWager100, 9950, 23},
                      ArrowCase{"9950 up 10", 9950, RaiseWager10, 9960, 0},
                      ArrowCase{"9890 up 100", 9890, RaiseWager100, 9990, 0},
                      ArrowCase{"9900 up 100 refused", 9900, RaiseWager100, 9900, 23}),
    NameFromRow{});

struct Arrow {
  const char* name;
  void (*press)();
};

class ArrowInAHandTest : public WagerTest,
                         public ::testing::WithParamInterface<std::tuple<char, Arrow>> {};

TEST_P(ArrowInAHandTest, IsRefusedAndLeavesTheWager) {
  const auto& [state, arrow] = GetParam();
  game.state = state;
  // From 500 each arrow stays within the limits, so only the hand state can be the reason for a
  // refusal.
  game.wager = 500;
  EXPECT_EQ(Timed(arrow.press), 3000u);
  EXPECT_EQ(game.wager, 500);
  EXPECT_EQ(lastMessage, msg::kCannotChangeWager);
}

INSTANTIATE_TEST_SUITE_P(EveryHandState, ArrowInAHandTest,
                         ::testing::Combine(::testing::Values('A', 'S', '2'),
                                            ::testing::Values(Arrow{"Up10", RaiseWager10},
                                                              Arrow{"Up100", RaiseWager100},
                                                              Arrow{"Down10", LowerWager10},
                                                              Arrow{"Down100", LowerWager100})),
                         [](const ::testing::TestParamInfo<std::tuple<char, Arrow>>& info) {
                           // Test names may hold only letters, digits and underscores, giving for
                           // example StateA_Up10.
                           return std::string("State") + std::get<0>(info.param) + "_" +
                                  std::get<1>(info.param).name;
                         });

TEST_F(WagerTest, AWagerChangedBetweenDealsIsTheOneThatComesBackAfterADouble) {
  RaiseWager100();  // 110
  // Cards alternate between player and house: 6 and 5 against 10 and 8, then the 10 drawn by the
  // double.
  Stack({Card(6), Card(10), Card(5), Card(8), Card(10)});
  DealCommand();
  DoubleCommand();  // 21 against 18: wins twice 110
  EXPECT_EQ(game.score, 220);
  // The double staked 220 for this deal alone; the wager returns to the raised 110, not to the 10
  // it had before the arrow.
  EXPECT_EQ(game.wager, 110);
  EXPECT_EQ(game.savedWager, 110);
}

}  // namespace
