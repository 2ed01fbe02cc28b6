#include "game/screens/developer_modes.h"

#include <string>

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/display/card_faces.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/display/popup.h"
#include "game/display/window_watch.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/rules/card_word.h"
#include "game/screens/sound_effects.h"

namespace {

constexpr int kWindowX = 15;
constexpr int kWindowY = 60;
constexpr int kReplacementSuit = 1;  // only the rank can be chosen

// The key's effect on the card: the new card, or the card itself when the key chooses none.
CardWord CardForKey(char key, CardWord card) {
  if (key >= '2' && key <= '9') return MakeCard(key - '0', kReplacementSuit);
  switch (key) {
    case '1':
      return MakeCard(10, kReplacementSuit);
    case 'A':
    case 'a':
      return MakeCard(kAce, kReplacementSuit);
    case 'J':
    case 'j':
      return MakeCard(kJack, kReplacementSuit);
    case 'Q':
    case 'q':
      return MakeCard(kQueen, kReplacementSuit);
    case 'K':
    case 'k':
      return MakeCard(kKing, kReplacementSuit);
    default:
      return card;
  }
}

}  // namespace

void ShowClickCoordinates(std::int16_t x, std::int16_t y) {
  if (!game.debugMode) return;
  // Nothing is erased: the texts pile up until that corner is redrawn.
  bgi::OutTextXY(1, 1, "X: " + std::to_string(x) + " Y: " + std::to_string(y));
}

void CheatModeHook() {
  if (!game.cheatMode) return;
  void* saved = nullptr;
  std::uint16_t size = 0;
  OpenPopupWindow(kWindowX, kWindowY, 65, 90, false, 7, "", &saved, &size);
  crt::Delay(500);
  CardWord& card = game.shoe[game.shoeIndex];
  DrawCardFace(RankCode(card), SuitCode(card) - 1, 20, 65);
  PlayClick();
  ShowMessage(msg::kCheatCard);
  TellOpenWindow(OpenWindow::CheatCard);

  mouseLatch.conditionMask = 0;
  // A mouse event changes nothing and stays in the latch for the main loop; closing the
  // window keeps the card, and the main loop asks the exit question once the deal is done.
  if (WaitForKeyOrMouse() == WaitEnd::Key) {
    char key = crt::ReadKey();
    if (crt::SkipExtendedKeyRest(key)) key = kNoCommand;
    if (key == 'c') {
      game.cheatMode = false;  // the last cheat card window of the run
    } else {
      card = CardForKey(key, card);
    }
  }
  ClosePopupWindow(kWindowX, kWindowY, saved, size);
  TellOpenWindow(OpenWindow::None);
}
