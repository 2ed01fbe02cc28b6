#include "game/control/dispatcher.h"

#include "game/control/game_record.h"
#include "game/control/shutdown.h"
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

void CancelAction() {}  // the confirmation's loop closes the window

void QuitAction() { ExitConfirmation(KeyboardMapping, DispatchCommand); }

void SoundAction() {
  game.soundSwitch = !game.soundSwitch;
  ShowSoundIndicator();
}

struct Command {
  char letter;
  void (*action)();
  // OK and CANCEL: the only commands of the exit confirmation, and the only ones that
  // signal its end.
  bool ofConfirmation = false;
};

// In the order the letters are compared; being distinct, the order shows nowhere.
constexpr Command kCommands[] = {
    {'K', ShutdownSequence, true},
    {'E', CancelAction, true},
    {'B', ShowAboutWindow},
    {'H', ShowHelpPages},
    {'Q', QuitAction},  // Escape too
    {'S', SplitCommand},
    // The click of the press is heard with the switch as it was before the toggle.
    {'O', SoundAction},
    {'U', DoubleCommand},
    {'R', ShowRulesPages},
    {'D', DealCommand},
    {'Y', StayCommand},
    {'>', RaiseWager10},
    {'+', RaiseWager100},
    {'<', LowerWager10},
    {'-', LowerWager100},
    {'T', TakeCommand},
};

const Command* FindCommand(char letter) {
  if (letter == kEscape) letter = 'Q';
  for (const Command& command : kCommands) {
    if (command.letter == letter) return &command;
  }
  return nullptr;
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
  const Command* command = FindCommand(letter);
  if (command == nullptr) return false;
  if (command->ofConfirmation != (game.state == state::kExitConfirmation)) return false;
  bool result = false;
  if (command->ofConfirmation) result = SignalConfirmationEnd(letter, fromMouse);
  // The press comes before any test of the command itself, so a refused command still
  // shows its button going down, with the click.
  if (const Button* button = FindButton(command->letter)) PressButton(*button);
  command->action();
  return result;
}
