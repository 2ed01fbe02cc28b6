#include <vector>

#include "tests/game/rules/rules_fixture.h"

namespace {

class WagerTest : public RulesTest {};

TEST_F(WagerTest, ArrowsMoveTheWagerWithinItsLimits) {
  struct Case {
    std::int16_t from;
    void (*arrow)();
    std::int16_t to;
    std::int16_t refusal;  // 0 when accepted
  };
  const std::vector<Case> cases = {
      {10, RaiseWager10, 20, 0},       {10, RaiseWager100, 110, 0},
      {110, LowerWager100, 10, 0},     {20, LowerWager10, 10, 0},
      {10, LowerWager10, 10, 24},      {10, LowerWager100, 10, 24},
      {100, LowerWager100, 100, 24},   {9990, RaiseWager10, 9990, 23},
      {9950, RaiseWager100, 9950, 23}, {9950, RaiseWager10, 9960, 0},
      {9890, RaiseWager100, 9990, 0},  {9900, RaiseWager100, 9900, 23},
  };
  for (const Case& c : cases) {
    game.wager = c.from;
    lastMessage = 0;
    machine.TakeTones();
    const auto took = Timed(c.arrow);
    EXPECT_EQ(game.wager, c.to) << c.from;
    if (c.refusal != 0) {
      EXPECT_EQ(lastMessage, c.refusal) << c.from;
      EXPECT_EQ(machine.TakeTones(), "200/2000") << c.from;
      EXPECT_EQ(took, 3000u) << c.from;
    } else {
      EXPECT_EQ(lastMessage, 0) << c.from;
      EXPECT_EQ(machine.TakeTones(), "") << c.from;
      EXPECT_EQ(took, 0u) << c.from;
    }
  }
}

TEST_F(WagerTest, NoArrowWorksWhileAHandIsInPlay) {
  for (char state : {'A', 'S', '2'}) {
    for (auto arrow : {RaiseWager10, RaiseWager100, LowerWager10, LowerWager100}) {
      game.state = state;
      game.wager = 500;
      arrow();
      EXPECT_EQ(game.wager, 500) << state;
      EXPECT_EQ(lastMessage, 25) << state;
    }
  }
}

TEST_F(WagerTest, AWagerChangedBetweenDealsIsTheOneThatComesBackAfterADouble) {
  RaiseWager100();  // 110
  Stack({Card(6), Card(10), Card(5), Card(8), Card(10)});
  DealCommand();
  DoubleCommand();  // 21 against 18: wins twice 110
  EXPECT_EQ(game.score, 220);
  EXPECT_EQ(game.wager, 110);
  EXPECT_EQ(game.savedWager, 110);
}

}  // namespace
