/*
 * Shows the Help or Rules text as three pages in one popup. ShowPages opens the window once, then
 * for each page draws the text, reports the page and blocks in PopupWait, wiping the text before
 * the next one. The lines come through InfoPageLine, which maps numbers counted from 1 onto a
 * table shared by both titles. The saved image from opening goes back to ClosePopupWindow at the
 * end.
 */
#include "game/screens/info_pages.h"

#include <string>

#include "game/display/message_numbers.h"
#include "game/display/popup.h"
#include "game/display/window_watch.h"
#include "game/input/mouse.h"
#include "game/platform/graphics.h"

namespace {

constexpr int kWindowX = 50, kWindowY = 80, kWindowW = 530, kWindowH = 230;
constexpr int kPageFill = 7;

// At 10 pixels a line, the last of the 14 starts at y 270, while the area wiped between pages ends
// at 290; a larger count must be checked against both.
constexpr int kLinesPerPage = 14;

// Page 1, line 1 of Help is the welcome line; for Rules it is blank.
constexpr std::string_view kWelcomeLine = "                     Welcome to Cardovan";

// Entries left out at the end of a page become empty lines, while more than kLinesPerPage do not
// compile. Inserting a line moves the later ones of its page down by 10 pixels.
constexpr std::string_view kPages[3][kLinesPerPage] = {
    {
        "",  // the welcome line, Help only
        "",
        " The object of the game is to get as close to 21 as possible",
        " without going over. The message window prompts for action.",
        "",
        " Rules:",
        " 1: Betting limit is $9999.",
        " 2: Bets are placed before any cards are dealt out.",
        " 3: The value of the hand is the total of the value of cards",
        "    in the hand.",
        " 4: Aces can be valued at 1 or 11 depending on your hand.",
        "    For example, five, five and an ace = 21.",
        "    Eight, three and an ace = 12 ( if ace were counted as",
        "    11 you would go over 21 and lose)",
    },
    {
        " 5: A BlackJack is an ace and a face card in the first two",
        "    cards dealt.  It is 21 and wins the bet unless the dealer",
        "    also gets a BlackJack.",
        " 6: You can draw as many cards as you want. If your hand is",
        "    worth more than 21, you lose the hand and your bet.",
        "    If your hand is worth 21 or less and it is more than",
        "    dealer's hand, you win your bet.",
        " 7: The dealer must draw a card if he is hold a value of",
        "    17 or less.",
        " 8: The dealer must stay if he is holding a value of",
        "    17 or more.",
        " 9: In case of a tie no one wins. It is a push.",
        "10: BlackJacks are paid at 1.5 times the bet.",
        "",
    },
    {
        "11: If you are dealt two equal cards, you can choose to",
        "    split them, and play each as a separate hand.",
        "    The exception is aces: Split aces get one more card",
        "    (two total), and the the dealer plays.",
        "12: You can double down any hand. If you double down,",
        "    you double your bet a get only one more card.",
        "",
        "13: Staying under 21 with 6 cards automatically wins.",
        "                     Good Luck!!!",
        "",
        "",
        "",
        "",
        "",
    },
};

void ShowPages(bool help) {
  const std::string_view title = help ? "Help" : "Rules";
  // A click or right-button release left from before must not turn the first page.
  mouseLatch.conditionMask = 0;
  void* savedImage = nullptr;
  std::uint16_t savedSize = 0;
  OpenPopupWindow(kWindowX, kWindowY, kWindowW, kWindowH, true, kPageFill, title, &savedImage,
                  &savedSize);
  bgi::SetColor(bgi::Black);
  for (int page = 1; page <= 3; ++page) {
    // The 21 blanks push the header 168 pixels to the right, so from x 85 its words start at 253.
    std::string header(21, ' ');
    header += "Page " + std::to_string(page) + " of " + std::string(title);
    bgi::OutTextXY(85, 130, header);
    for (int line = 1; line <= kLinesPerPage; ++line) {
      bgi::OutTextXY(65, 130 + 10 * line, InfoPageLine(help, page, line));
    }
    // Reported before the wait, since PopupWait holds the loop until the player is done with the
    // page.
    TellOpenWindow(help ? OpenWindow::Help : OpenWindow::Rules, page);
    PopupWait(msg::kPressToContinue);
    // Text is drawn over what is already there, so the old page must be wiped first. Page 3 needs
    // no wiping because the window closes next.
    if (page < 3) {
      bgi::SetFillStyle(bgi::SolidFill, kPageFill);
      // Covers the header at y 130 as well as the lines; one of 60 characters ends at x 65 + 480 =
      // 545, inside the right edge at 560.
      bgi::Bar(62, 130, 560, 290);
    }
  }
  ClosePopupWindow(kWindowX, kWindowY, savedImage, savedSize);
  TellOpenWindow(OpenWindow::None);
  // Leaves no click from the pages in the latch for the next code that reads it.
  mouseLatch.conditionMask = 0;
}

}  // namespace

std::string_view InfoPageLine(bool help, int page, int line) {
  if (page < 1 || page > 3 || line < 1 || line > kLinesPerPage) return {};
  if (help && page == 1 && line == 1) return kWelcomeLine;
  return kPages[page - 1][line - 1];
}

void ShowHelpPages() { ShowPages(true); }
void ShowRulesPages() { ShowPages(false); }
