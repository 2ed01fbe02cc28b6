/*
 * Opens the Help and Rules windows and checks what they show, what input turns their pages and
 * what they leave behind. A window waits once on each of its three pages, and the machine calls
 * onIdle at each wait; the callback inspects the page and then supplies the input that ends the
 * wait. After closing, the table, the heap, the keyboard queue and the mouse latch must show no
 * trace of the window. The page texts are checked through InfoPageLine and again as pixels on the
 * screen.
 */
#include "game/screens/info_pages.h"

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/control/program.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/screen.h"
#include "tests/support/table_window_test.h"

namespace {

class InfoPagesTest : public TableWindowTest {
 protected:
  // Black pixels of the text line at y, from x 65 to 560.
  static int InkOnLine(int y) {
    // Eight rows cover one text line; the next starts 10 rows down, so its ink is not counted.
    int ink = 0;
    for (int row = y; row < y + 8; ++row)
      for (int x = 62; x <= 560; ++x) ink += bgi::GetPixel(x, row) == bgi::Black;
    return ink;
  }
};

class InfoPagesCloseTest : public InfoPagesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InfoPagesCloseTest, ThreeInputsOfAnyKindCloseTheWindowAndTheTableComesBack) {
  using Show = void (*)();
  const Show show = GetParam() ? ShowHelpPages : ShowRulesPages;
  const std::vector<std::uint8_t> before = Screen();
  int waits = 0;
  std::vector<int> welcomeInk;
  // Each wait gets a different kind of input: a plain key, a right-button release, then an
  // extended key.
  machine.onIdle = [&] {
    // Each call finds the window waiting on its next page.
    welcomeInk.push_back(InkOnLine(140));
    ++waits;
    if (waits == 1) crt::PushKey('h');  // turns the page, does not reopen Help
    if (waits == 2) mousedrv::DeliverEvent(16, 0, 5, 5);
    if (waits == 3) crt::PushExtendedKey(0x50);
  };
  show();
  machine.onIdle = nullptr;
  // An input that turned two pages would give fewer waits, one that was ignored would give more.
  EXPECT_EQ(waits, 3);
  // The extended key must be read with both its bytes, and the mouse event taken out of the latch.
  EXPECT_FALSE(crt::KeyPressed());
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_TRUE(screen_test::SameScreen(before, Screen()));
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  EXPECT_EQ(lastMessage, msg::kPressToContinue);
  ASSERT_EQ(welcomeInk.size(), 3u);
  // Help welcomes the player on page 1; Rules leaves that line blank.
  EXPECT_EQ(welcomeInk[0] > 0, show == ShowHelpPages);
  EXPECT_GT(welcomeInk[1], 0);  // page 2's first rule
}

INSTANTIATE_TEST_SUITE_P(HelpAndRules, InfoPagesCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Help" : "Rules");
                         });

TEST_F(InfoPagesTest, ARightReleaseLeftInTheLatchDoesNotSkipPageOne) {
  // Taken as input, this old event would turn page 1 at once and leave only two waits.
  mouseLatch.conditionMask = 16;
  int waits = 0;
  machine.onIdle = [&] {
    ++waits;
    crt::PushKey(' ');
  };
  ShowHelpPages();
  machine.onIdle = nullptr;
  EXPECT_EQ(waits, 3);
}

TEST_F(InfoPagesTest, PageLinesKeepTheirLeadingBlanks) {
  // The arguments are Help or Rules, page and line, the last two counted from 1. The 21 leading
  // blanks place the title, so trimming would shift it.
  EXPECT_EQ(InfoPageLine(true, 1, 1), "                     Welcome to Cardovan");
  EXPECT_EQ(InfoPageLine(false, 1, 1), "");
  EXPECT_EQ(InfoPageLine(true, 1, 10), "    in the hand.");
  EXPECT_EQ(InfoPageLine(false, 2, 13), "10: BlackJacks are paid at 1.5 times the bet.");
  EXPECT_EQ(InfoPageLine(true, 3, 9), "                     Good Luck!!!");
  EXPECT_EQ(InfoPageLine(true, 4, 1), "");
  EXPECT_EQ(InfoPageLine(true, 1, 15), "");
}

// The pages as the player reads them: header and fourteen lines each, leading blanks kept.
// Page 1, line 1 is Help's welcome and blank for Rules.
constexpr const char* kPageText[3][14] = {
    {"", "", " The object of the game is to get as close to 21 as possible",
     " without going over. The message window prompts for action.", "", " Rules:",
     " 1: Betting limit is $9999.", " 2: Bets are placed before any cards are dealt out.",
     " 3: The value of the hand is the total of the value of cards", "    in the hand.",
     " 4: Aces can be valued at 1 or 11 depending on your hand.",
     "    For example, five, five and an ace = 21.",
     "    Eight, three and an ace = 12 ( if ace were counted as",
     "    11 you would go over 21 and lose)"},
    {" 5: A BlackJack is an ace and a face card in the first two",
     "    cards dealt.  It is 21 and wins the bet unless the dealer", "    also gets a BlackJack.",
     " 6: You can draw as many cards as you want. If your hand is",
     "    worth more than 21, you lose the hand and your bet.",
     "    If your hand is worth 21 or less and it is more than",
     "    dealer's hand, you win your bet.",
     " 7: The dealer must draw a card if he is hold a value of", "    17 or less.",
     " 8: The dealer must stay if he is holding a value of", "    17 or more.",
     " 9: In case of a tie no one wins. It is a push.",
     "10: BlackJacks are paid at 1.5 times the bet.", ""},
    {"11: If you are dealt two equal cards, you can choose to",
     "    split them, and play each as a separate hand.",
     "    The exception is aces: Split aces get one more card",
     "    (two total), and the the dealer plays.",
     "12: You can double down any hand. If you double down,",
     "    you double your bet a get only one more card.", "",
     "13: Staying under 21 with 6 cards automatically wins.", "                     Good Luck!!!",
     "", "", "", "", ""},
};

// Each page, pixel for pixel, against the same text drawn in black on the window's grey:
// the header at (85, 130), the lines at x 65 from y 140 down, one every 10 pixels.
TEST_F(InfoPagesTest, EveryPageShowsItsTextWhereThePlayerReadsIt) {
  using Show = void (*)();
  // The rectangle holds the header at y 130 and the lines down to the fourteenth at y 270, and is
  // compared whole, so stray marks between the lines fail too.
  constexpr int kLeft = 62, kTop = 130, kRight = 560, kBottom = 290;
  auto area = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = kTop; y <= kBottom; ++y)
      for (int x = kLeft; x <= kRight; ++x) pixels.push_back(bgi::GetPixel(x, y));
    return pixels;
  };
  for (bool help : {true, false}) {
    std::vector<std::vector<std::uint8_t>> shown;
    machine.onIdle = [&] {
      // The page is copied before the key is pushed, because the key lets the window draw the next
      // one.
      shown.push_back(area());
      crt::PushKey(' ');
    };
    (help ? Show{ShowHelpPages} : Show{ShowRulesPages})();
    machine.onIdle = nullptr;
    ASSERT_EQ(shown.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
      // The window is closed by now, so the expected page is painted on the screen itself; the
      // grey bar first wipes the page painted before it.
      bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
      bgi::Bar(kLeft, kTop, kRight, kBottom);
      bgi::SetColor(bgi::Black);
      bgi::OutTextXY(85, 130,
                     std::string(21, ' ') + "Page " + std::to_string(page) + " of " +
                         (help ? "Help" : "Rules"));
      for (int line = 1; line <= 14; ++line) {
        std::string text = kPageText[page - 1][line - 1];
        // The table holds the blank line of Rules here; all other lines are the same for both.
        if (help && page == 1 && line == 1) text = "                     Welcome to Cardovan";
        bgi::OutTextXY(65, 130 + 10 * line, text);
      }
      // A plain boolean keeps a failure from printing both lists of 80339 pixels.
      EXPECT_TRUE(area() == shown[page - 1]) << (help ? "Help" : "Rules") << " page " << page;
    }
  }
}

TEST_F(InfoPagesTest, WithoutHeapForTheWindowTheProgramStopsAfterFiveSeconds) {
  dos::SetHeapLimit(61913);
  const std::uint64_t start = machine.NowMs();
  // The simulated machine throws ProgramExit where the program would end, so the test can go on
  // and read the clock.
  try {
    ShowHelpPages();
    ADD_FAILURE() << "Help opened";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(machine.NowMs() - start, 5000u);
}

}  // namespace
