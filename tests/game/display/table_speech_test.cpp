// What speech says as the table changes: each card once as it lands, totals, results, the
// message and the money once each when they change; a new deal or window makes the rest stale.
#include "game/display/table_speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Said = std::vector<std::string>;

// The starting table has no cards, zero totals and no results, so a test sets only the fields
// whose change it wants to hear.
TableView Table() {
  TableView view;
  view.message = "Press the Deal button for the next hand.";
  view.hands = {{"Players Hand", {}, 0, ""}, {"House", {}, 0, ""}};
  view.wager = 10;
  view.score = "0";
  view.sound = true;
  return view;
}

// GoogleTest builds a new fixture for each test, so speech starts with nothing said. Each Follow
// is judged against the looks before it, which makes the order of calls inside a test part of what
// is tested.
class TableSpeechTest : public ::testing::Test {
 protected:
  TableSpeech speech;
  SpeechUpdate Follow(const TableView& view) { return speech.Follow(view); }
};

TEST_F(TableSpeechTest, TheFirstLookSaysTheWholeTableAndNothingIsSaidTwice) {
  TableView view = Table();
  SpeechUpdate first = Follow(view);
  EXPECT_EQ(first.say, TableViewLines(view));
  SpeechUpdate again = Follow(view);
  EXPECT_TRUE(again.say.empty());
  EXPECT_FALSE(again.interrupt);
}

TEST_F(TableSpeechTest, ADealIsSaidCardByCardWithTheTotalsThenTheResult) {
  TableView view = Table();
  view.hands[0].cards = {"Ten of hearts"};
  view.hands[0].total = 10;
  Follow(view);
  view.hands[0].cards.push_back("Nine of clubs");
  view.hands[0].total = 19;
  EXPECT_EQ(Follow(view).say, (Said{"Players Hand: Nine of clubs. Total 19."}));
  view.hands[1].cards = {"Seven of spades", "a face-down card"};
  // The total of 7 counts the face-up card alone, and the face-down one is spoken as a card
  // without a value.
  view.hands[1].total = 7;
  EXPECT_EQ(Follow(view).say, (Said{"House: Seven of spades, a face-down card. Total 7."}));
  // The face-down card turned: only it is new.
  view.hands[1].cards[1] = "King of diamonds";
  view.hands[1].total = 17;
  EXPECT_EQ(Follow(view).say, (Said{"House: King of diamonds. Total 17."}));
  // A total counted before its card is laid waits for the card.
  view.hands[0].total = 21;
  // The total went from 19 to 21 with no new card, so nothing is said. The change must stay
  // pending: the next look has the same 21, yet it has to be spoken along with the Two of hearts.
  EXPECT_TRUE(Follow(view).say.empty());
  view.hands[0].cards.push_back("Two of hearts");
  EXPECT_EQ(Follow(view).say, (Said{"Players Hand: Two of hearts. Total 21."}));
  // The house's last card and the result it decides, in one look: the card first.
  view.hands[1].cards.push_back("Five of hearts");
  view.hands[1].total = 22;
  view.hands[0].result = "Winner 10";
  view.score = "10";
  view.message = "You got lucky ...";
  // Four changes in one look come out in a fixed order: cards with their total, the hand's result,
  // the message, then the score.
  EXPECT_EQ(Follow(view).say,
            (Said{"House: Five of hearts. Total 22.", "Players Hand result: Winner 10",
                  "You got lucky ...", "Score: 10"}));
}

TEST_F(TableSpeechTest, ANewDealInterruptsWhatIsStillBeingSaid) {
  TableView view = Table();
  view.hands[0].cards = {"Ten of hearts", "Nine of clubs"};
  view.hands[1].cards = {"Seven of spades", "King of diamonds"};
  view.hands[0].result = "Push";
  Follow(view);
  // The fresh table differs from the last look by its missing cards and result; message, score and
  // wager are the same. Clearing the cards is thus what sets interrupt, with nothing new to say.
  TableView next = Table();
  SpeechUpdate cleared = Follow(next);
  EXPECT_TRUE(cleared.interrupt);
  EXPECT_TRUE(cleared.say.empty());
  next.hands[0].cards = {"Two of clubs"};
  next.hands[0].total = 2;
  SpeechUpdate card = Follow(next);
  // The interrupt belongs to the clearing look alone. If the first card raised it again, each new
  // line could cut off the one before.
  EXPECT_FALSE(card.interrupt);
  EXPECT_EQ(card.say, (Said{"Players Hand: Two of clubs. Total 2."}));
}

TEST_F(TableSpeechTest, ASplitNamesEachHandAndEachResult) {
  TableView view = Table();
  view.hands[0].cards = {"Eight of hearts", "Eight of clubs"};
  view.hands[0].total = 16;
  Follow(view);
  // The hand changes its name and shrinks from two cards to one. The Eight of hearts was already
  // spoken under the old name, but is said again because it now belongs to Hand 1.
  view.hands[0] = {"Hand 1", {"Eight of hearts"}, 8, ""};
  EXPECT_EQ(Follow(view).say, (Said{"Hand 1: Eight of hearts. Total 8."}));
  // Inserting at index 1 moves House to index 2. Only Hand 2 may be heard, so the shift must not
  // make House or Hand 1 sound new.
  view.hands.insert(view.hands.begin() + 1, HandView{"Hand 2", {"Eight of clubs"}, 8, ""});
  EXPECT_EQ(Follow(view).say, (Said{"Hand 2: Eight of clubs. Total 8."}));
  view.hands[0].result = "Winner 15";
  view.hands[1].result = "Loser -10";
  EXPECT_EQ(Follow(view).say, (Said{"Hand 1 result: Winner 15", "Hand 2 result: Loser -10"}));
}

TEST_F(TableSpeechTest, AWindowIsSaidWholeOnceWithItsPromptAndATurnedPageInterrupts) {
  TableView view = Table();
  Follow(view);
  view.message = "Press the Enter key, or the mouse to continue ...";
  // The prompt is both the message and the window's last line. The expected speech is exactly the
  // window's lines, so the changed message adds no line of its own.
  view.window = {"Help window, Page 1 of Help", "Welcome to Cardovan", view.message};
  SpeechUpdate page1 = Follow(view);
  EXPECT_FALSE(page1.interrupt) << "what the table said before the window is not cut short";
  EXPECT_EQ(page1.say, view.window);
  view.window = {"Help window, Page 2 of Help", "5: A BlackJack", view.message};
  SpeechUpdate page2 = Follow(view);
  EXPECT_TRUE(page2.interrupt);
  EXPECT_EQ(page2.say, view.window);
  // The message still holds the prompt after the window closes, and since it was already heard as
  // part of the window, this look stays silent.
  view.window.clear();
  SpeechUpdate closed = Follow(view);
  EXPECT_FALSE(closed.interrupt);
  EXPECT_TRUE(closed.say.empty());
}

TEST_F(TableSpeechTest, TheExitQuestionTheMoneyAndTheSwitchAreSaidWhenTheyChange) {
  TableView view = Table();
  view.commands = "Now: Deal D";
  Follow(view);
  view.wager = 20;
  view.sound = false;
  EXPECT_EQ(Follow(view).say, (Said{"Wager: 20", "Sound: off"}));
  view.exitQuestion = true;
  // The commands line goes away while the question is up, and its removal is not announced.
  view.commands.clear();
  EXPECT_EQ(Follow(view).say, (Said{"Do You Want To Exit? OK (key K) or CANCEL (key E)"}));
  view.exitQuestion = false;
  view.commands = "Now: Deal D";
  // The commands text equals the one from before the question, but it is said again because it was
  // empty in the look between.
  EXPECT_EQ(Follow(view).say, (Said{"Now: Deal D"}));
  // Whole repeats every line even though Follow has just covered this same view, and it interrupts
  // whatever is being said.
  SpeechUpdate whole = speech.Whole(view);
  EXPECT_TRUE(whole.interrupt);
  EXPECT_EQ(whole.say, TableViewLines(view));
  // A window's prompt is the message line as well: the whole table says it once.
  view.message = "Press the Enter key, or the mouse to continue ...";
  view.window = {"About window", "Cardovan", view.message};
  std::vector<std::string> said = speech.Whole(view).say;
  // The prompt is kept in its labelled message line and dropped from the window's part, which
  // leaves "Cardovan" as the last line.
  EXPECT_EQ(std::count(said.begin(), said.end(), "Message to the Player: " + view.message), 1);
  EXPECT_EQ(std::count(said.begin(), said.end(), view.message), 0);
  EXPECT_EQ(said.back(), "Cardovan");
}

}  // namespace
