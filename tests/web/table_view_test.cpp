// The screen readers' view of the table, from game records set up by hand: which drawn card
// belongs to which hand, and what of the house's face-down card shows.
#include "game/platform/web/table_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"

namespace {

constexpr int kDiamonds = 1, kHearts = 2, kClubs = 3, kSpades = 4;

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameRecord{};
    game.state = state::kWaitingForDeal;
    game.playerSlot = game.houseSlot = 1;
    game.hand1Slot = game.hand2Slot = 2;
    game.shoeIndex = 1;
    game.wager = game.savedWager = 10;
    game.soundSwitch = true;
    lastMessage = msg::kPlayYourHand;
  }
  // Puts the cards at the shoe positions from `first` on, the draw going on at 1 after 52.
  static void Deal(int dealStart, const std::vector<CardWord>& cards) {
    game.dealStartIndex = static_cast<std::int16_t>(dealStart);
    int p = dealStart;
    for (CardWord card : cards) {
      p = p == 52 ? 1 : p + 1;
      game.shoe[p] = card;
    }
    game.shoeIndex = static_cast<std::int16_t>(p);
  }
  static std::string Line(const std::string& label) {
    for (const std::string& line : web::TableViewLines()) {
      if (line.rfind(label + ":", 0) == 0) return line;
    }
    return "(no " + label + " line)";
  }
};

TEST_F(TableViewTest, BeforeTheFirstDealNoHandHasCards) {
  lastMessage = msg::kPressToContinue;
  EXPECT_EQ(
      web::TableViewLines(),
      (std::vector<std::string>{
          "Message to the Player: Press the Enter key, or the mouse to continue ...",
          "Players Hand: no cards.", "House: no cards.", "Wager: 10", "Score: 0", "Sound: on"}));
}

TEST_F(TableViewTest, DuringTheHandTheHouseShowsOnlyItsFaceUpCardAndItsValue) {
  Deal(1, {MakeCard(kQueen, kClubs), MakeCard(kAce, kSpades), MakeCard(7, kHearts),
           MakeCard(kKing, kDiamonds)});
  game.state = state::kMainHand;
  game.playerSlot = 3;
  game.playerTotal = 17;
  game.houseSlot = 2;  // the face-down card lies in slot 2 until the house's turn
  game.holeIndex = 5;
  game.houseTotal = 21;
  game.wager = 20;  // doubled in place; the wager box keeps the deal's wager
  game.savedWager = 10;
  EXPECT_EQ(Line("Players Hand"), "Players Hand: Queen of clubs, Seven of hearts. Total 17.");
  EXPECT_EQ(Line("House"), "House: Ace of spades, a face-down card. Total 11.");
  EXPECT_EQ(Line("Wager"), "Wager: 10");
  // Over 21 the card is turned over at once, before the house would play.
  game.handBust = true;
  EXPECT_EQ(Line("House"), "House: Ace of spades, King of diamonds. Total 21.");
}

TEST_F(TableViewTest, ASettledDealThatRanPastTheEndOfTheShoe) {
  // Player, house, player, face-down, three takes (the last from position 1), a house draw.
  Deal(46, {MakeCard(2, kHearts), MakeCard(10, kClubs), MakeCard(3, kHearts), MakeCard(4, kClubs),
            MakeCard(4, kHearts), MakeCard(5, kHearts), MakeCard(6, kHearts),
            MakeCard(kJack, kSpades)});
  game.playerSlot = 6;
  game.playerTotal = 20;
  game.houseSlot = 4;
  game.holeIndex = 50;
  game.houseTotal = 24;
  game.score = -25;
  game.soundSwitch = false;
  lastMessage = msg::kNextHand;
  EXPECT_EQ(web::TableViewLines(),
            (std::vector<std::string>{
                "Message to the Player: Press the Deal button for the next hand.",
                "Players Hand: Two of hearts, Three of hearts, Four of hearts, Five of hearts, Six "
                "of hearts. Total 20.",
                "House: Ten of clubs, Four of clubs, Jack of spades. Total 24.", "Wager: 10",
                "Score: -25", "Sound: off"}));
}

TEST_F(TableViewTest, ASplitShowsHand1AloneThenBothHands) {
  // The pair, the house's cards, hand 1's second card and a take, then hand 2's second card.
  Deal(1, {MakeCard(8, kDiamonds), MakeCard(9, kSpades), MakeCard(8, kClubs), MakeCard(5, kSpades),
           MakeCard(2, kClubs)});
  game.splitActive = true;
  game.state = state::kSplitHand1;
  game.playerSlot = 3;
  game.houseSlot = 2;
  game.holeIndex = 5;
  game.hand1Slot = 3;
  game.hand1Total = 10;
  EXPECT_EQ(Line("Hand 1"), "Hand 1: Eight of diamonds, Two of clubs. Total 10.");
  EXPECT_EQ(Line("Hand 2"), "(no Hand 2 line)");

  Deal(1, {MakeCard(8, kDiamonds), MakeCard(9, kSpades), MakeCard(8, kClubs), MakeCard(5, kSpades),
           MakeCard(2, kClubs), MakeCard(kAce, kHearts), MakeCard(3, kDiamonds)});
  game.state = state::kSplitHand2;
  game.hand1Slot = 4;
  game.hand1Total = 21;
  game.hand2Slot = 3;
  game.hand2Total = 11;
  EXPECT_EQ(Line("Hand 1"), "Hand 1: Eight of diamonds, Two of clubs, Ace of hearts. Total 21.");
  EXPECT_EQ(Line("Hand 2"), "Hand 2: Eight of clubs, Three of diamonds. Total 11.");
  EXPECT_EQ(Line("House"), "House: Nine of spades, a face-down card. Total 9.");
}

TEST_F(TableViewTest, TheExitConfirmationIsALineOfItsOwn) {
  EXPECT_EQ(web::TableViewLines().size(), 6u);
  game.state = state::kExitConfirmation;
  EXPECT_EQ(web::TableViewLines().back(), "Do You Want To Exit? OK (key K) or CANCEL (key E)");
}

TEST_F(TableViewTest, ARecordOutOfItsRangesNamesNothingItCannotFind) {
  game.dealStartIndex = 200;
  game.shoeIndex = -3;
  game.playerSlot = 30000;
  game.houseSlot = 30000;
  EXPECT_EQ(Line("Players Hand"), "Players Hand: no cards.");
  EXPECT_EQ(Line("House"), "House: no cards.");
  lastMessage = 1234;
  EXPECT_EQ(Line("Message to the Player"), "Message to the Player: ");
}

}  // namespace
