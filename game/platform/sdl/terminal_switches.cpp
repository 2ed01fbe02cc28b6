/*
 * Compares the first argument, whole and case-sensitive, with two switches and returns the
 * finished text for it. The empty string stands for no answer, so "--Help" or "/DEBUG" gives the
 * same result as no argument at all.
 */
#include "game/platform/sdl/terminal_switches.h"

namespace sdl {

std::string TerminalAnswer(const std::vector<std::string>& arguments, const std::string& version) {
  // Only the first argument, as the game itself looks at no other.
  if (arguments.empty()) return "";
  if (arguments[0] == "--version") return "cardovan " + version + "\n";
  if (arguments[0] != "--help") return "";
  return "Usage: cardovan [/DEBUG | /CHEAT]\n"
         "Blackjack at a 16-colour card table of the early 1990s, in a window.\n"
         "\n"
         "  /DEBUG     show the coordinates of every left click\n"
         "  /CHEAT     choose every card before it is dealt\n"
         "  --help     show this text and end\n"
         "  --version  show the version and end\n"
         "\n"
         "Only the first argument counts, written exactly so. The keys and the mouse are\n"
         "described in the manual: man 6 cardovan\n";
}

}  // namespace sdl
