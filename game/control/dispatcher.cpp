#include "game/control/dispatcher.h"

#include "game/control/game_record.h"
#include "game/control/program.h"
#include "game/display/buttons.h"
#include "game/display/indicators.h"
#include "game/input/exit_confirmation.h"
#include "game/rules/deal.h"
#include "game/rules/settlement.h"
#include "game/rules/split.h"
#include "game/rules/wager.h"
#include "game/screens/about.h"
#include "game/screens/info_pages.h"

namespace {

// The press comes before any test of the command itself, so a refused command still
// shows its button going down, with the click.
void Press(char letter) {
  if (const Button* button = FindButton(letter)) PressButton(*button);
}

// OK and CANCEL tell the confirmation's loop to end: by the result for a click, by Escape
// in the key latch for a key.
bool SignalConfirmationEnd(char& letter, bool fromMouse) {
  if (!fromMouse) letter = kEscape;
  return fromMouse;
}

}  // namespace

bool KeyboardMapping(char& keyLatch) {
  if (keyLatch >= 'a' && keyLatch <= 'z') keyLatch = static_cast<char>(keyLatch - 'a' + 'A');
  return DispatchCommand(keyLatch, false);
}

bool DispatchCommand(char& letter, bool fromMouse) {
  const bool confirmationOpen = game.state == state::kExitConfirmation;
  const bool confirmationLetter = letter == 'K' || letter == 'E';
  if (confirmationOpen != confirmationLetter) return false;

  switch (letter) {
    case 'K': {
      bool result = SignalConfirmationEnd(letter, fromMouse);
      Press('K');
      ShutdownSequence();
      return result;  // not reached
    }
    case 'E': {
      bool result = SignalConfirmationEnd(letter, fromMouse);
      Press('E');
      return result;
    }
    case 'B':
      Press('B');
      ShowAboutWindow();
      return false;
    case 'H':
      Press('H');
      ShowHelpPages();
      return false;
    case 'Q':
    case kEscape:
      Press('Q');
      ExitConfirmation();
      return false;
    case 'S':
      Press('S');
      SplitCommand();
      return false;
    case 'O':
      // The click of the press is heard with the switch as it was before the toggle.
      Press('O');
      game.soundSwitch = !game.soundSwitch;
      ShowSoundIndicator();
      return false;
    case 'U':
      Press('U');
      DoubleCommand();
      return false;
    case 'R':
      Press('R');
      ShowRulesPages();
      return false;
    case 'D':
      Press('D');
      DealCommand();
      return false;
    case 'Y':
      Press('Y');
      StayCommand();
      return false;
    case '>':
      Press('>');
      RaiseWager10();
      return false;
    case '+':
      Press('+');
      RaiseWager100();
      return false;
    case '<':
      Press('<');
      LowerWager10();
      return false;
    case '-':
      Press('-');
      LowerWager100();
      return false;
    case 'T':
      Press('T');
      TakeCommand();
      return false;
    default:
      return false;
  }
}
