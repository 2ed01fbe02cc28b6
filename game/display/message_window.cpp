/*
 * Shows numbered one-line texts in the bar at the bottom of the table. ShowMessage notes the
 * number, wipes the bar and draws the text that MessageText finds. ShowAlert adds a buzz and holds
 * the program for five seconds.
 */
#include "game/display/message_window.h"

#include "game/display/layout.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/screens/sound_effects.h"

std::int16_t lastMessage = 0;

namespace {

// The numbers have gaps, so the table is searched by number and a position in it means nothing.
struct Message {
  std::int16_t number;
  const char* text;
};

// The texts are stored as the player sees them, trailing blanks included; the blanks draw
// nothing, and the bar of ShowMessage does the erasing.
constexpr Message kMessages[] = {
    {1, "                                                                        "},
    {6, "Sorry you lose ...                          "},
    {7, "Better luck next time ...                   "},
    {8, "Dealer takes it ...                         "},
    {9, "The House always wins ..                    "},
    {10, "A result of skillful playing ...            "},
    {11, "You got lucky ...                           "},
    {12, "You must have seen my cards ... "},
    {13, "Player wins ... "},
    {14, "House loses ... "},
    {15, "You are getting better all the time ... "},
    {17, "Press the Enter key, or the mouse to continue ...    "},
    {19, "Split Active ... "},
    {21, "Press the Deal button for the next hand. "},
    {22, "You are in the middle of a hand. Can not Deal. "},
    {23, "Wager can not be > $9999 "},
    {24, "Wager can not be < $0 "},
    {25, "You are in the middle of a hand. Can not change the wager."},
    {26, "You can not split cards that are different."},
    {27, "Must deal the cards first ....             "},
    {30, "Play your hand .....                       "},
    {50, "We push ................... "},
    {51, "Let us move on .......... "},
    {99, "Press any key to continue or change card ...."},
};

}  // namespace

// Returns a pointer to a string literal, which stays valid for the whole run and must not be
// freed.
const char* MessageText(std::int16_t number) {
  for (const Message& message : kMessages) {
    if (message.number == number) return message.text;
  }
  return nullptr;
}

void ShowMessage(std::int16_t number) {
  // Noted before the lookup, so a number without a text is remembered too.
  lastMessage = number;
  BeginSmallText();
  const int colour = bgi::GetColor();
  bgi::SetFillStyle(bgi::SolidFill, bgi::DarkGray);
  bgi::Bar(35, 445, 605, 456);
  bgi::SetColor(bgi::White);
  // An unknown number leaves the bar empty, since it has already been wiped.
  if (const char* text = MessageText(number)) DrawText(40, 445, text);
  // The caller's drawing colour is put back, but the fill style stays solid dark gray.
  bgi::SetColor(colour);
  EndSmallText();
}

void ShowAlert(std::int16_t number) {
  ShowMessage(number);
  PlayBuzz();
  // The text remains in the bar after the wait, until another message replaces it.
  crt::Delay(5000);
}
