// The screen readers' view of the table, from game records set up by hand: which drawn card
// belongs to which hand, what of the house's face-down card shows, and the text of the
// pop-up window over the table.
#include "game/display/table_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/display/window_watch.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_test.h"

namespace {

constexpr int kDiamonds = 1, kHearts = 2, kClubs = 3, kSpades = 4;
constexpr const char* kBetweenDeals = "Now: Deal D, wager up 10 >, down 10 <, up 100 +, down 100 -";

class TableViewTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    ForgetShownBadges();
    ForgetShownTotals();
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
    for (const std::string& line : TableViewLines()) {
      if (line.rfind(label + ":", 0) == 0) return line;
    }
    return "(no " + label + " line)";
  }
};

TEST_F(TableViewTest, BeforeTheFirstDealNoHandHasCards) {
  lastMessage = msg::kPressToContinue;
  EXPECT_EQ(TableViewLines(),
            (std::vector<std::string>{
                "Message to the Player: Press the Enter key, or the mouse to continue ...",
                "Players Hand: no cards.", "House: no cards.", "Wager: 10", "Score: 0", "Sound: on",
                kBetweenDeals}));
}

TEST_F(TableViewTest, DuringTheHandTheHouseShowsOnlyItsFaceUpCardAndItsValue) {
  Deal(1, {MakeCard(kQueen, kClubs), MakeCard(kAce, kSpades), MakeCard(7, kHearts),
           MakeCard(kKing, kDiamonds)});
  game.state = state::kMainHand;
  game.playerSlot = 3;
  game.playerTotal = 17;
  game.houseSlot = 2;  // the face-down card lies in slot 2 until the house's turn
  game.holeIndex = 5;
  game.houseTotal = 21;  // counted with the face-down card; the field shows the face-up one
  ShowTotal(17, Side::Player);
  ShowTotal(11, Side::House);
  LayFaceDownCard(2, Side::House);
  game.wager = 20;  // doubled in place; the wager box keeps the deal's wager
  game.savedWager = 10;
  EXPECT_EQ(Line("Players Hand"), "Players Hand: Queen of clubs, Seven of hearts. Total 17.");
  EXPECT_EQ(Line("House"), "House: Ace of spades, a face-down card. Total 11.");
  EXPECT_EQ(Line("Wager"), "Wager: 10");
  // Over 21 the card is turned over at once, before the house would play.
  game.handBust = true;
  LayCard(2, 5, 21, Side::House);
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
  ShowTotal(20, Side::Player);
  ShowTotal(24, Side::House);
  game.score = -25;
  game.soundSwitch = false;
  lastMessage = msg::kNextHand;
  EXPECT_EQ(TableViewLines(),
            (std::vector<std::string>{
                "Message to the Player: Press the Deal button for the next hand.",
                "Players Hand: Two of hearts, Three of hearts, Four of hearts, Five of hearts, Six "
                "of hearts. Total 20.",
                "House: Ten of clubs, Four of clubs, Jack of spades. Total 24.", "Wager: 10",
                "Score: -25", "Sound: off", kBetweenDeals}));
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
  ShowTotal(10, Side::Player);
  EXPECT_EQ(Line("Hand 1"), "Hand 1: Eight of diamonds, Two of clubs. Total 10.");
  EXPECT_EQ(Line("Hand 2"), "(no Hand 2 line)");

  Deal(1, {MakeCard(8, kDiamonds), MakeCard(9, kSpades), MakeCard(8, kClubs), MakeCard(5, kSpades),
           MakeCard(2, kClubs), MakeCard(kAce, kHearts), MakeCard(3, kDiamonds)});
  game.state = state::kSplitHand2;
  game.hand1Slot = 4;
  game.hand1Total = 21;
  game.hand2Slot = 3;
  game.hand2Total = 11;
  ShowTotal(11, Side::Player);  // hand 2's, in play; hand 1 keeps its count
  ShowTotal(9, Side::House);
  LayFaceDownCard(2, Side::House);
  EXPECT_EQ(Line("Hand 1"), "Hand 1: Eight of diamonds, Two of clubs, Ace of hearts. Total 21.");
  EXPECT_EQ(Line("Hand 2"), "Hand 2: Eight of clubs, Three of diamonds. Total 11.");
  EXPECT_EQ(Line("House"), "House: Nine of spades, a face-down card. Total 9.");
}

TEST_F(TableViewTest, ATotalCountedBeforeItsCardIsLaidWaitsForTheCard) {
  Deal(1, {MakeCard(kQueen, kClubs), MakeCard(9, kSpades), MakeCard(7, kHearts)});
  game.state = state::kMainHand;
  game.playerSlot = 2;  // the seven is drawn and counted, and on its way to the table
  game.playerTotal = 17;
  ShowTotal(10, Side::Player);
  EXPECT_EQ(Line("Players Hand"), "Players Hand: Queen of clubs. Total 10.");
  ShowTotal(17, Side::Player);
  game.playerSlot = 3;
  EXPECT_EQ(Line("Players Hand"), "Players Hand: Queen of clubs, Seven of hearts. Total 17.");
}

TEST_F(TableViewTest, EachHandsResultIsTheBadgeOverItWithItsAmount) {
  Deal(1, {MakeCard(kAce, kDiamonds), MakeCard(9, kSpades), MakeCard(kKing, kClubs),
           MakeCard(8, kSpades)});
  game.playerSlot = game.houseSlot = 3;
  game.holeIndex = 4;
  ShowWinBadge(1, 15);
  EXPECT_EQ(Line("Players Hand result"), "Players Hand result: Winner 15");
  ShowLossBadge(1, -10);
  EXPECT_EQ(Line("Players Hand result"), "Players Hand result: Loser -10");
  ShowPushBadge(1);
  EXPECT_EQ(Line("Players Hand result"), "Players Hand result: Push");
  // The next deal clears the row, and the result with it.
  ClearPlayerCardArea();
  EXPECT_EQ(Line("Players Hand result"), "(no Players Hand result line)");

  // A split: the badge over the narrow replay is hand 1's, the other hand 2's.
  game.splitActive = true;
  game.hand1Slot = game.hand2Slot = 3;
  ShowWinBadge(2, 15);
  ShowLossBadge(1, -10);
  std::vector<std::string> lines = TableViewLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Hand 1 result: Winner 15");
  EXPECT_EQ(lines[4], "Hand 2 result: Loser -10");
  // A new table forgets them too.
  ForgetShownBadges();
  EXPECT_EQ(Line("Hand 1 result"), "(no Hand 1 result line)");
}

TEST_F(TableViewTest, TheCommandsThatFitTheMomentAreNamedWithTheirKeys) {
  struct Case {
    char state;
    bool split, pair;
    int playerSlot, hand1Slot, hand2Slot;
    const char* now;
  };
  const Case cases[] = {
      {state::kWaitingForDeal, false, false, 1, 2, 2, kBetweenDeals},
      {state::kMainHand, false, false, 3, 2, 2, "Now: Take T, Stay Y, Double U"},
      {state::kMainHand, false, true, 3, 2, 2, "Now: Take T, Stay Y, Double U, Split S"},
      {state::kMainHand, false, true, 4, 2, 2, "Now: Take T, Stay Y"},
      {state::kSplitHand1, true, true, 3, 3, 2, "Now: Take T, Stay Y, Double U"},
      {state::kSplitHand1, true, true, 3, 4, 2, "Now: Take T, Stay Y"},
      {state::kSplitHand2, true, true, 3, 4, 3, "Now: Take T, Stay Y, Double U"},
      {state::kExitConfirmation, false, false, 3, 2, 2, ""},
  };
  for (const Case& c : cases) {
    game.state = c.state;
    game.splitActive = c.split;
    game.pairDealt = c.pair;
    game.playerSlot = static_cast<std::int16_t>(c.playerSlot);
    game.hand1Slot = static_cast<std::int16_t>(c.hand1Slot);
    game.hand2Slot = static_cast<std::int16_t>(c.hand2Slot);
    EXPECT_EQ(ReadTableView().commands, c.now) << "state " << c.state << " slot " << c.playerSlot;
  }
  // While a window waits, only its own prompt counts.
  game.state = state::kWaitingForDeal;
  EXPECT_EQ(ReadTableView(OpenWindow::About).commands, "");
  for (const char* key : {"Deal D", "Take T", "Stay Y", "Double U", "Split S", "up 10 >",
                          "down 10 <", "up 100 +", "down 100 -", "Sound O", "Help H", "Rules R",
                          "About B", "Quit Q or Escape", "OK K", "CANCEL E"}) {
    EXPECT_NE(TableKeysText().find(key), std::string::npos) << key;
  }
}

TEST_F(TableViewTest, TheExitConfirmationIsALineOfItsOwn) {
  EXPECT_EQ(TableViewLines().size(), 7u);
  game.state = state::kExitConfirmation;
  EXPECT_EQ(TableViewLines().back(), "Do You Want To Exit? OK (key K) or CANCEL (key E)");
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

// The lines after the table's own six: the open window's text (no commands line while a
// window waits).
std::vector<std::string> WindowPart(OpenWindow window, int page) {
  std::vector<std::string> lines = TableViewLines(window, page);
  if (lines.size() < 6) return {"(fewer than six lines)"};
  std::vector<std::string> part(lines.begin() + 6, lines.end());
  if (!part.empty() && part.front() == kBetweenDeals) {
    part.erase(part.begin());
  }
  return part;
}

constexpr const char* kContinue = "Press the Enter key, or the mouse to continue ...";

struct WindowCase {
  const char* name;
  OpenWindow window;
  int page;
  std::vector<std::string> lines;
};

class WindowViewTest : public TableViewTest, public ::testing::WithParamInterface<WindowCase> {};

// The text as the window shows it, placed by no blanks, blank lines left out, and the
// prompt that turns the page or closes the window.
TEST_P(WindowViewTest, TheOpenWindowsTextFollowsTheTable) {
  EXPECT_EQ(WindowPart(GetParam().window, GetParam().page), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowViewTest,
    ::testing::Values(
        WindowCase{"no window", OpenWindow::None, 0, {}},
        WindowCase{"About",
                   OpenWindow::About,
                   0,
                   {"About window", "Cardovan", "Version 3.1", "Created by", "Brennick",
                    "An ace and a jack of spades.", kContinue}},
        WindowCase{"Help page 1",
                   OpenWindow::Help,
                   1,
                   {"Help window, Page 1 of Help", "Welcome to Cardovan",
                    "The object of the game is to get as close to 21 as possible",
                    "without going over. The message window prompts for action.",
                    "Rules:", "1: Betting limit is $9999.",
                    "2: Bets are placed before any cards are dealt out.",
                    "3: The value of the hand is the total of the value of cards", "in the hand.",
                    "4: Aces can be valued at 1 or 11 depending on your hand.",
                    "For example, five, five and an ace = 21.",
                    "Eight, three and an ace = 12 ( if ace were counted as",
                    "11 you would go over 21 and lose)", kContinue}},
        WindowCase{
            "Rules page 2",
            OpenWindow::Rules,
            2,
            {"Rules window, Page 2 of Rules",
             "5: A BlackJack is an ace and a face card in the first two",
             "cards dealt.  It is 21 and wins the bet unless the dealer", "also gets a BlackJack.",
             "6: You can draw as many cards as you want. If your hand is",
             "worth more than 21, you lose the hand and your bet.",
             "If your hand is worth 21 or less and it is more than",
             "dealer's hand, you win your bet.",
             "7: The dealer must draw a card if he is hold a value of", "17 or less.",
             "8: The dealer must stay if he is holding a value of", "17 or more.",
             "9: In case of a tie no one wins. It is a push.",
             "10: BlackJacks are paid at 1.5 times the bet.", kContinue}},
        WindowCase{
            "Help page 3",
            OpenWindow::Help,
            3,
            {"Help window, Page 3 of Help",
             "11: If you are dealt two equal cards, you can choose to",
             "split them, and play each as a separate hand.",
             "The exception is aces: Split aces get one more card",
             "(two total), and the the dealer plays.",
             "12: You can double down any hand. If you double down,",
             "you double your bet a get only one more card.",
             "13: Staying under 21 with 6 cards automatically wins.", "Good Luck!!!", kContinue}},
        WindowCase{"a page that is not there", OpenWindow::Rules, 4, {}},
        WindowCase{
            "six cards",
            OpenWindow::SixCard,
            0,
            {"Message window", "Holding 6 cards under 21 is an automatic winner!!", kContinue}}),
    NameFromRow{});

TEST_F(TableViewTest, RulesPage1HasNoWelcome) {
  std::vector<std::string> lines = WindowPart(OpenWindow::Rules, 1);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Rules window, Page 1 of Rules");
  EXPECT_EQ(lines[1], "The object of the game is to get as close to 21 as possible");
}

// The cheat card window names the card about to be dealt, the keys that change it and its
// own prompt; a shoe position out of range names no card.
TEST_F(TableViewTest, TheCheatCardWindowNamesTheCardAboutToBeDealt) {
  game.shoeIndex = 52;
  game.shoe[52] = MakeCard(kQueen, kHearts);
  std::vector<std::string> lines = WindowPart(OpenWindow::CheatCard, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Cheat card window: Queen of hearts");
  EXPECT_EQ(lines[2], "Press any key to continue or change card ....");
  game.shoeIndex = 53;
  EXPECT_EQ(WindowPart(OpenWindow::CheatCard, 0)[0], "Cheat card window: no card");
}

}  // namespace
