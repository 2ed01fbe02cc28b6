/*
 * Checks which message numbers have texts and how a message is put on the table's message line.
 * The text tests need no screen; the window tests start from a drawn table. LineWith() paints the
 * expected line onto the live screen and leaves it there, so the screen under test must be
 * captured before it is called. lastMessage holds the number last shown, even one without a text.
 */
#include "game/display/message_window.h"

#include <cstring>
#include <set>
#include <string>

#include "game/control/game_record.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/platform/graphics.h"
#include "tests/game/display/table_test_helpers.h"
#include "tests/support/headless_test.h"

namespace {

using table_test::Screen;

class MessageWindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    DrawTable();
  }
  // The line as it must look with text: dark grey, the text in white from (40, 445).
  static std::vector<std::uint8_t> LineWith(const char* text) {
    bgi::SetFillStyle(bgi::SolidFill, bgi::DarkGray);
    bgi::Bar(35, 445, 605, 456);
    // Without text just the erased bar remains, which is the look of a blank message.
    if (text) {
      bgi::SetColor(bgi::White);
      bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
      bgi::OutTextXY(40, 445, text);
      bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    }
    return Screen();
  }
};

TEST(MessageText, TextsAreStoredWithTheirTrailingBlanks) {
  // Blank is a real text of 72 spaces, not null; numbers without a text give null.
  EXPECT_EQ(std::string(MessageText(1)), std::string(72, ' '));
  EXPECT_STREQ(MessageText(17), "Press the Enter key, or the mouse to continue ...    ");
  EXPECT_STREQ(MessageText(6), "Sorry you lose ...                          ");
  EXPECT_STREQ(MessageText(12), "You must have seen my cards ... ");
  EXPECT_STREQ(MessageText(25), "You are in the middle of a hand. Can not change the wager.");
  EXPECT_STREQ(MessageText(30), "Play your hand .....                       ");
  EXPECT_STREQ(MessageText(99), "Press any key to continue or change card ....");
  for (int number : {0, 2, 5, 16, 28, 100, -1, 32767}) {
    EXPECT_EQ(MessageText(static_cast<std::int16_t>(number)), nullptr) << number;
  }
}

// Every number the game asks for has a text, the comments chosen at random are all
// different, and no number beyond those has one.
TEST(MessageText, EveryNumberTheGameShowsHasATextAndNoOtherDoes) {
  // The fourteen single messages; the loop below adds two runs of five consecutive comments.
  std::set<int> shown = {msg::kBlank,       msg::kPressToContinue,   msg::kSplitActive,
                         msg::kNextHand,    msg::kCannotDeal,        msg::kWagerTooHigh,
                         msg::kWagerTooLow, msg::kCannotChangeWager, msg::kCannotSplit,
                         msg::kDealFirst,   msg::kPlayYourHand,      msg::kPush,
                         msg::kMoveOn,      msg::kCheatCard};
  std::set<std::string> comments;
  for (int first : {msg::kHouseWinsFirst, msg::kPlayerWinsFirst}) {
    for (int number = first; number < first + 5; ++number) {
      shown.insert(number);
      if (const char* text = MessageText(static_cast<std::int16_t>(number))) {
        comments.insert(text);
      }
    }
  }
  // Ten different texts out of two runs of five: a repeated or absent one would make the set
  // smaller.
  EXPECT_EQ(comments.size(), 10u);
  // The counter is an int because an int16_t could not go past 32767, and the loop would not end.
  for (int number = -32768; number <= 32767; ++number) {
    const bool hasText = MessageText(static_cast<std::int16_t>(number)) != nullptr;
    EXPECT_EQ(hasText, shown.count(number) == 1) << number;
  }
}

TEST(MessageText, EveryTextFitsTheLine) {
  for (int number = -32768; number <= 32767; ++number) {
    if (const char* text = MessageText(static_cast<std::int16_t>(number))) {
      EXPECT_LE(std::strlen(text), 72u) << number;
    }
  }
}

TEST_F(MessageWindowTest, ShowsTheTextOnTheErasedLine) {
  const auto before = Screen();
  ShowMessage(21);
  const auto shown = Screen();
  EXPECT_EQ(lastMessage, msg::kNextHand);
  // The bar reaches down to row 456 and the text does not, so the whole row must be dark grey.
  for (int x = 35; x <= 605; ++x) EXPECT_EQ(bgi::GetPixel(x, 456), bgi::DarkGray) << x;
  for (auto [x, y] : table_test::Differences(before, shown)) {
    ASSERT_TRUE(x >= 35 && x <= 605 && y >= 445 && y <= 456) << x << "," << y;
  }
  EXPECT_TRUE(LineWith(MessageText(21)) == shown);
}

TEST_F(MessageWindowTest, BlankAndUnknownNumbersLeaveTheLineEmpty) {
  ShowMessage(17);
  const auto empty = LineWith(nullptr);
  for (int number : {1, 0, 2, 28, 100}) {
    // Puts a text on the line first, so that the number tried next has something to erase.
    ShowMessage(17);
    ShowMessage(static_cast<std::int16_t>(number));
    EXPECT_TRUE(screen_test::SameScreen(empty, Screen())) << number;
    EXPECT_EQ(lastMessage, number);
  }
}

TEST_F(MessageWindowTest, AShorterMessageLeavesNoTraceOfALongerOne) {
  ShowMessage(17);
  // Text 23 is shorter than text 17, so the end of the long prompt has to be erased by the bar.
  ShowMessage(23);
  const auto shown = Screen();
  EXPECT_TRUE(shown == LineWith("Wager can not be > $9999 "));
}

TEST_F(MessageWindowTest, ColourAndTextStyleAreRestored) {
  bgi::SetColor(bgi::Red);
  ShowMessage(22);
  EXPECT_EQ(bgi::GetColor(), bgi::Red);
  bgi::TextSettings settings;
  bgi::GetTextSettings(settings);
  EXPECT_EQ(settings.font, bgi::DefaultFont);
  EXPECT_EQ(settings.direction, bgi::HorizDir);
  EXPECT_EQ(settings.charSize, 1);
}

TEST_F(MessageWindowTest, AlertIsMessageThenBuzzThenFiveSeconds) {
  for (bool sound : {true, false}) {
    game.soundSwitch = sound;
    bool shownBeforeBuzz = false;
    // Runs one millisecond into the alert, while it is still buzzing or waiting, so the message
    // must already be set by then.
    machine.At(machine.NowMs() + 1, [&] { shownBeforeBuzz = lastMessage == msg::kDealFirst; });
    const auto start = machine.NowMs();
    ShowAlert(27);
    EXPECT_TRUE(shownBeforeBuzz);
    // With sound on, the 2000 ms buzz comes on top of the 5000 ms wait; with sound off the buzz
    // takes no time at all.
    EXPECT_EQ(machine.NowMs() - start, sound ? 7000u : 5000u);
    EXPECT_EQ(machine.TakeTones(), sound ? "200/2000" : "");
    const auto shown = Screen();
    EXPECT_TRUE(shown == LineWith(MessageText(27)));
  }
}

}  // namespace
