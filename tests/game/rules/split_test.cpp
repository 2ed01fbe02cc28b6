#include <string>
#include <vector>

#include "game/display/hand_display.h"
#include "game/display/message_numbers.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "tests/game/rules/rules_fixture.h"

namespace {

class SplitTest : public RulesTest {
 protected:
  // The pair and the hole card dealt, then the cards that follow in the shoe.
  void DealPair(CardWord first, CardWord second, CardWord houseUp, CardWord hole,
                std::vector<CardWord> rest) {
    std::vector<CardWord> order{first, houseUp, second, hole};
    order.insert(order.end(), rest.begin(), rest.end());
    Stack(order);
    DealCommand();
    machine.TakeTones();
  }
  // True when the rectangle already shows what draw() draws there (draw() repaints it).
  template <typename Draw>
  static bool Shows(int x1, int y1, int x2, int y2, Draw draw) {
    const auto region = [&] {
      std::vector<int> pixels;
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pixels.push_back(bgi::GetPixel(x, y));
      return pixels;
    };
    const auto shown = region();
    draw();
    return shown == region();
  }
  // A result badge with its amount field: over hand 1's replay (slot 2) or hand 2 (slot 1).
  static bool BadgeShows(std::int16_t slot, void (*badge)(std::int16_t, double), double amount) {
    const int x = slot == 2 ? 255 : 105;
    return Shows(x, 120, x + 75, 163, [&] { badge(slot, amount); });
  }
};

TEST_F(SplitTest, EightsPlayedOneAfterTheOtherAndBothLost) {
  // Hand 1 gets a ten, hand 2 a six and then a ten; the house holds 19.
  DealPair(Card(8, 1), Card(8, 4), Card(10), Card(9), {Card(10), Card(6), Card(10)});
  ASSERT_TRUE(game.pairDealt);
  EXPECT_EQ(Timed([] { SplitCommand(); }), 2000u + 2 * 530u);
  EXPECT_EQ(game.state, state::kSplitHand1);
  EXPECT_TRUE(game.splitActive);
  EXPECT_EQ(game.pairValue, 8);
  EXPECT_EQ(game.hand1Total, 18);
  EXPECT_EQ(game.hand1Slot, 3);
  EXPECT_EQ(game.hand1Wager, 10);
  EXPECT_EQ(game.hand1Cards[1], 2);
  EXPECT_EQ(game.hand1Cards[2], 6);
  EXPECT_EQ(game.hand1Cards[3], 0);
  EXPECT_EQ(lastMessage, msg::kBlank);
  machine.TakeTones();

  // Hand 1 replayed (two cards), the second eight laid again, hand 2's card.
  EXPECT_EQ(Timed([] { StayCommand(); }), 4 * 530u);
  EXPECT_EQ(game.state, state::kSplitHand2);
  EXPECT_EQ(game.hand2Total, 14);
  EXPECT_EQ(game.hand2Slot, 3);
  EXPECT_EQ(game.hand2Wager, 10);
  EXPECT_EQ(lastMessage, msg::kPlayYourHand);
  // Over the replay, hand 1's total: hand 2's would still be its pair card alone.
  EXPECT_TRUE(Shows(260, 175, 340, 195, [] { ShowFirstHandTotal(18); }));
  machine.TakeTones();

  TakeCommand();
  EXPECT_TRUE(game.hand2Bust);
  EXPECT_FALSE(game.hand1Bust);
  // The card, the buzz for going over, the turned hole card, a buzz for each lost hand.
  EXPECT_EQ(machine.TakeTones(), "200/30 200/2000 -/500 200/30 200/2000 200/2000");
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.houseTotal, 19);
  EXPECT_EQ(game.hand1Result, 1);
  EXPECT_EQ(game.hand2Result, 1);
  EXPECT_EQ(game.score, -20);
  EXPECT_EQ(game.wager, 10);
  EXPECT_EQ(lastMessage, msg::kNextHand);
}

TEST_F(SplitTest, ALostSplitHandShowsItsBadgeBeforeItsBuzz) {
  // Hand 1 stands on 18, hand 2 on 17; the house holds 19.
  DealPair(Card(8, 1), Card(8, 4), Card(10), Card(9), {Card(10), Card(9)});
  SplitCommand();
  StayCommand();
  machine.TakeTones();
  // The black edge of a badge's amount field, over hand 1's replay and over hand 2.
  const auto hand1Edge = [] { return bgi::GetPixel(255 + 3, 163); };
  const auto hand2Edge = [] { return bgi::GetPixel(105 + 3, 163); };
  ASSERT_NE(hand1Edge(), bgi::Black);
  ASSERT_NE(hand2Edge(), bgi::Black);
  int hand1InFirstBuzz = -1, hand2InFirstBuzz = -1, hand2InSecondBuzz = -1;
  const auto start = machine.NowMs();
  machine.At(start + 530 + 1000, [&] {
    hand1InFirstBuzz = hand1Edge();
    hand2InFirstBuzz = hand2Edge();
  });
  machine.At(start + 530 + 2000 + 1000, [&] { hand2InSecondBuzz = hand2Edge(); });
  StayCommand();
  EXPECT_EQ(machine.TakeTones(), "200/30 200/2000 200/2000");  // the turned hole card, two buzzes
  EXPECT_EQ(hand1InFirstBuzz, bgi::Black);
  EXPECT_NE(hand2InFirstBuzz, bgi::Black);
  EXPECT_EQ(hand2InSecondBuzz, bgi::Black);
  EXPECT_EQ(game.score, -20);
}

TEST_F(SplitTest, Hand1GoingOverMovesOnSilentlyAndHand2CountsAcesAfresh) {
  DealPair(Card(8), Card(8), Card(10), Card(8), {Card(5), Card(10), Card('A'), Card(10)});
  SplitCommand();
  machine.TakeTones();
  TakeCommand();  // 8 + 5 + 10
  EXPECT_TRUE(game.hand1Bust);
  EXPECT_EQ(game.state, state::kSplitHand2);
  // The card, the two replayed cards... three of them now, the pair card, hand 2's card.
  EXPECT_EQ(machine.TakeTones(),
            "200/30 -/500 200/30 -/500 200/30 -/500 200/30 -/500 200/30 -/500 200/30");
  EXPECT_EQ(game.hand1Cards[3], 7);
  EXPECT_EQ(game.hand2Total, 19);  // the ace counts 11
  EXPECT_TRUE(game.playerSoftAce);
  TakeCommand();  // 19 + 10: the ace drops to 1
  EXPECT_EQ(game.hand2Total, 19);
  EXPECT_EQ(game.state, state::kSplitHand2);
  StayCommand();
  // Hand 1 lost even though it never met the house; hand 2's 19 beats 18.
  EXPECT_EQ(game.hand1Result, 1);
  EXPECT_EQ(game.hand2Result, -1);
  EXPECT_EQ(game.score, 0);
}

// Hand 1 holds an ace counted 11 when it stands; hand 2 must count its own cards as a
// hand that has never seen an ace.
TEST_F(SplitTest, Hand2StartsWithoutHand1sAce) {
  struct Case {
    const char* what;
    std::vector<CardWord> hand2Cards;  // after the pair card
    std::int16_t hand2Total;
    bool hand2Bust;
  };
  for (const Case& c : {
           Case{"a soft ace left over would save 8, 10, 5 from going over",
                {Card(10), Card(5)},
                23,
                true},
           Case{"an ace left over would make hand 2's own ace count 1", {Card('A')}, 19, false},
       }) {
    SCOPED_TRACE(c.what);
    game.shoeIndex = 1;
    std::vector<CardWord> rest{Card('A')};  // hand 1: 8 and an ace, a soft 19
    rest.insert(rest.end(), c.hand2Cards.begin(), c.hand2Cards.end());
    DealPair(Card(8), Card(8), Card(10), Card(7), rest);
    SplitCommand();
    ASSERT_EQ(game.hand1Total, 19);
    ASSERT_TRUE(game.playerSoftAce);
    StayCommand();
    ASSERT_EQ(game.state, state::kSplitHand2);
    for (std::size_t i = 1; i < c.hand2Cards.size(); ++i) TakeCommand();
    EXPECT_EQ(game.hand2Total, c.hand2Total);
    EXPECT_EQ(game.hand2Bust, c.hand2Bust);
    if (c.hand2Bust) {
      // Over 21, hand 2 ends the deal at once: it loses, hand 1's 19 beats the house's 17.
      EXPECT_EQ(game.state, state::kWaitingForDeal);
      EXPECT_EQ(game.hand2Result, 1);
      EXPECT_EQ(game.hand1Result, -1);
    } else {
      EXPECT_EQ(game.state, state::kSplitHand2);
      StayCommand();
    }
  }
}

TEST_F(SplitTest, EachHandKeepsItsOwnWagerAndADoubleDoublesOnlyThatHand) {
  game.wager = 50;
  // Hand 1: 8 + 3, doubled with a ten: 21 of three cards. Hand 2: 8 + 9. House 19.
  DealPair(Card(8), Card(8), Card(10), Card(9), {Card(3), Card(10), Card(9)});
  SplitCommand();
  DoubleCommand();
  EXPECT_EQ(game.hand1Wager, 100);
  EXPECT_FALSE(game.hand1Natural);
  EXPECT_EQ(game.state, state::kSplitHand2);
  EXPECT_EQ(game.hand2Wager, 50);
  StayCommand();
  EXPECT_EQ(game.hand1Result, -1);
  EXPECT_EQ(game.hand2Result, 1);
  EXPECT_EQ(game.score, 100 - 50);
  EXPECT_EQ(game.wager, 50);
}

TEST_F(SplitTest, ADoubleOnHand2SettlesEvenAfterHand1WentOver) {
  DealPair(Card(8), Card(8), Card(10), Card(8), {Card(5), Card(10), Card(3), Card(9)});
  SplitCommand();
  TakeCommand();
  ASSERT_EQ(game.state, state::kSplitHand2);
  DoubleCommand();
  EXPECT_EQ(game.hand2Total, 20);
  EXPECT_EQ(game.hand2Wager, 20);
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.score, -10 + 20);
}

TEST_F(SplitTest, ATwoCardTwentyOneInASplitHandIsPaidAsANatural) {
  // Tens split; hand 1 19, hand 2 ten and ace; the house makes 21 with three cards.
  DealPair(Card(10), Card(10, 2), Card(6), Card(5), {Card(9), Card('A'), Card(10)});
  SplitCommand();
  StayCommand();
  machine.TakeTones();
  StayCommand();
  EXPECT_TRUE(game.hand2Natural);
  EXPECT_EQ(game.houseTotal, 21);
  EXPECT_EQ(game.hand1Result, 1);
  EXPECT_EQ(game.hand2Result, -1);
  EXPECT_EQ(game.score, -10 + 15);
  // The badges say the same: hand 1's loss with its sign, hand 2's natural at 1.5 times.
  EXPECT_TRUE(BadgeShows(2, ShowLossBadge, -10));
  EXPECT_TRUE(BadgeShows(1, ShowWinBadge, 15));
  std::string blackjack;
  for (int f = 110; f <= 300; f += 10) {
    blackjack += ' ';
    blackjack += std::to_string(f) + "/200";
  }
  // Hole card, the house's third card, hand 1's buzz, hand 2's blackjack tune.
  EXPECT_EQ(machine.TakeTones(), "200/30 -/500 200/30 200/2000" + blackjack);
}

TEST_F(SplitTest, TiedSplitHandsSettleWithoutASound) {
  DealPair(Card(9), Card(9), Card(10), Card(9), {Card(10), Card('K')});
  SplitCommand();
  StayCommand();
  machine.TakeTones();
  StayCommand();
  EXPECT_EQ(game.hand1Result, 0);
  EXPECT_EQ(game.hand2Result, 0);
  EXPECT_EQ(machine.TakeTones(), "200/30");  // the hole card's click only
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(lastMessage, msg::kNextHand);
}

TEST_F(SplitTest, SplitAcesGetOneCardEachAndSettleWithoutAKey) {
  DealPair(Card('A', 1), Card('A', 2), Card(10), Card(8), {Card('K'), Card(9)});
  const auto took = Timed([] { SplitCommand(); });
  // 2 s of the message, hand 1's two cards, 3 s, the replay and the pair card, hand 2's
  // card, 2 s, the hole card, the blackjack tune for hand 1 and the win tune for hand 2.
  EXPECT_EQ(took, 2000u + 2 * 530 + 3000 + 2 * 530 + 2 * 530 + 2000 + 530 + 4000 + 2000);
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.hand1Total, 21);
  EXPECT_TRUE(game.hand1Natural);
  EXPECT_EQ(game.hand2Total, 20);
  EXPECT_FALSE(game.hand2Natural);
  EXPECT_EQ(game.hand1Result, -1);
  EXPECT_EQ(game.hand2Result, -1);
  EXPECT_EQ(game.score, 15 + 10);
  EXPECT_EQ(lastMessage, msg::kNextHand);
}

TEST_F(SplitTest, TwoAcesDrawnToSplitAcesCountAsTwelve) {
  DealPair(Card('A'), Card('A'), Card(10), Card(7), {Card('A'), Card('A')});
  SplitCommand();
  EXPECT_EQ(game.hand1Total, 12);
  EXPECT_EQ(game.hand2Total, 12);
  EXPECT_EQ(game.score, -20);
}

TEST_F(SplitTest, BeforeADealSplitIsRefusedShortly) {
  EXPECT_EQ(Timed([] { SplitCommand(); }), 3000u);
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kDealFirst);
}

TEST_F(SplitTest, AKingAndAQueenAreNoPair) {
  DealPair(Card('K'), Card('Q'), Card(10), Card(9), {});
  SplitCommand();
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kCannotSplit);
  EXPECT_EQ(game.state, state::kMainHand);
  EXPECT_FALSE(game.splitActive);
}

TEST_F(SplitTest, DuringHand1AndHand2SplitIsRefusedAsBeforeADeal) {
  DealPair(Card(7), Card(7), Card(10), Card(9), {Card(2), Card(3)});
  SplitCommand();
  machine.TakeTones();
  SplitCommand();
  EXPECT_EQ(lastMessage, msg::kDealFirst);
  EXPECT_EQ(game.state, state::kSplitHand1);
  StayCommand();
  machine.TakeTones();
  SplitCommand();
  EXPECT_EQ(machine.TakeTones(), "200/2000");
  EXPECT_EQ(lastMessage, msg::kDealFirst);
  EXPECT_EQ(game.state, state::kSplitHand2);
  EXPECT_EQ(game.hand2Total, 10);
}

TEST_F(SplitTest, APairCanNoLongerBeSplitOnceACardHasBeenTaken) {
  DealPair(Card(4), Card(4), Card(10), Card(9), {Card(2), Card(5)});
  TakeCommand();
  const auto index = game.shoeIndex;
  SplitCommand();
  EXPECT_EQ(machine.TakeTones().substr(7), "200/2000");
  EXPECT_EQ(lastMessage, msg::kCannotSplit);
  EXPECT_EQ(game.state, state::kMainHand);
  EXPECT_FALSE(game.splitActive);
  EXPECT_EQ(game.shoeIndex, index);
  EXPECT_EQ(game.playerTotal, 10);
}

TEST_F(SplitTest, EachSplitHandHasItsOwnSixCardLimitAndSixCardWin) {
  // Twos split against a house 20: both hands are taken to six cards, 16 and 19.
  DealPair(Card(2), Card(2), Card(10), Card(10),
           {Card(2), Card(2), Card(3), Card(3), Card(4),               // hand 1
            Card(3), Card(3), Card(4), Card(5), Card(2), Card('K')});  // hand 2, then spare
  SplitCommand();
  for (char hand : {'S', '2'}) {
    for (int i = 0; i < 4; ++i) TakeCommand();
    ASSERT_EQ(game.state, hand);
    ASSERT_EQ(hand == 'S' ? game.hand1Slot : game.hand2Slot, 7);
    machine.TakeTones();
    const auto index = game.shoeIndex;
    machine.At(machine.NowMs() + 100, [] { crt::PushKey(13); });
    TakeCommand();
    EXPECT_EQ(game.shoeIndex, index) << hand;  // nothing drawn
    EXPECT_EQ(game.state, hand);
    EXPECT_EQ(machine.TakeTones(), "200/2000") << hand;
    EXPECT_EQ(lastMessage, msg::kPressToContinue) << hand;
    StayCommand();
  }
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.hand1Total, 16);
  EXPECT_EQ(game.hand2Total, 19);
  EXPECT_EQ(game.houseTotal, 20);
  EXPECT_EQ(game.hand1Result, -1);
  EXPECT_EQ(game.hand2Result, -1);
  EXPECT_EQ(game.score, 20);
}

TEST_F(SplitTest, ASplitHandOfSixCardsAtExactly21BeatsAHouseNatural) {
  // Hand 1: 2 + 2, 3, 4, 5, 5. Hand 2: 2 + K. The house's hole card makes its natural.
  DealPair(Card(2), Card(2), Card(10), Card('A'),
           {Card(2), Card(3), Card(4), Card(5), Card(5), Card('K')});
  SplitCommand();
  for (int i = 0; i < 4; ++i) TakeCommand();
  ASSERT_EQ(game.hand1Slot, kSixCardsSlot);
  ASSERT_EQ(game.hand1Total, 21);
  StayCommand();
  StayCommand();
  EXPECT_EQ(game.houseTotal, 21);
  EXPECT_EQ(game.hand1Result, -1);
  EXPECT_EQ(game.hand2Result, 1);
  EXPECT_EQ(game.score, 0);
}

TEST_F(SplitTest, ADoubleThatTakesHand1OverMovesOnSilentlyWithItsWagerDoubled) {
  // Hand 1: 8 + 5, doubled with a ten. Hand 2: 8 + 10. House 19.
  DealPair(Card(8), Card(8), Card(10), Card(9), {Card(5), Card(10), Card(10)});
  SplitCommand();
  machine.TakeTones();
  DoubleCommand();
  EXPECT_TRUE(game.hand1Bust);
  EXPECT_EQ(game.hand1Wager, 20);
  EXPECT_EQ(game.state, state::kSplitHand2);
  EXPECT_EQ(game.hand2Total, 18);
  // Clicks only: the doubled card, the replay of three, the pair card, hand 2's card.
  EXPECT_EQ(machine.TakeTones(),
            "200/30 -/500 200/30 -/500 200/30 -/500 200/30 -/500 200/30 -/500 200/30");
  EXPECT_EQ(lastMessage, msg::kPlayYourHand);
  StayCommand();
  EXPECT_EQ(game.hand1Result, 1);
  EXPECT_EQ(game.hand2Result, 1);
  EXPECT_EQ(game.score, -20 - 10);
}

TEST_F(SplitTest, SplitActiveStaysOnTheLineForTwoSecondsBeforeHand1IsLaid) {
  DealPair(Card(7), Card(7), Card(10), Card(9), {Card(2)});
  std::int16_t during = 0, afterwards = 0;
  WatchMessageAt(1990, &during);
  WatchMessageAt(2100, &afterwards);
  SplitCommand();
  EXPECT_EQ(during, 19);
  EXPECT_EQ(afterwards, 1);
}

}  // namespace
