/*
 * Handles the switches meant for a terminal, in a list that must not hold the program's name,
 * since element 0 is taken as the first switch. TakeSpeakSwitch has to run before TerminalAnswer:
 * left in front, --speak would hide a --help behind it and the answer would be empty.
 */
#include "game/platform/sdl/terminal_switches.h"

#include <algorithm>

namespace sdl {

std::string TerminalAnswer(const std::vector<std::string>& arguments, const std::string& version) {
  // Only the first argument, as the game itself looks at no other.
  if (arguments.empty()) return "";
  if (arguments[0] == "--version") return "cardovan " + version + "\n";
  if (arguments[0] != "--help") return "";
  return "Usage: cardovan [--speak] [/DEBUG | /CHEAT]\n"
         "Blackjack at a 16-colour card table of the early 1990s, in a window.\n"
         "\n"
         "  /DEBUG     show the coordinates of every left click\n"
         "  /CHEAT     choose every card before it is dealt\n"
         "  --speak    speak the table through speech-dispatcher: each card, total and\n"
         "             result, the message, the wager, the score and the windows' text;\n"
         "             Space says the whole table again. On by itself when the desktop's\n"
         "             screen reader is on.\n"
         "  --help     show this text and end\n"
         "  --version  show the version and end\n"
         "\n"
         "Only the first argument after --speak counts, written exactly so. The keys and\n"
         "the mouse are described in the manual: man 6 cardovan\n";
}

bool TakeSpeakSwitch(std::vector<std::string>& arguments) {
  // For --speak /CHEAT --speak, remove moves /CHEAT to the front and returns position 1, so found
  // is true and one argument stays.
  auto kept = std::remove(arguments.begin(), arguments.end(), std::string("--speak"));
  // Compared before the erase, which invalidates kept.
  bool found = kept != arguments.end();
  arguments.erase(kept, arguments.end());
  return found;
}

}  // namespace sdl
