// The properties of the game record and the machine that hold between commands, checked
// by the random session.
#pragma once

#include <string>
#include <vector>

namespace session {

// What the checker remembers from earlier looks.
struct History {
  bool dealt = false;        // a deal has started (dealStartIndex was set)
  bool splitWagers = false;  // the split hands' wagers have been set
};

// At any look for input, inside a command's window too. Appends what is broken.
void CheckAnyLook(std::vector<std::string>& broken);
// At a look of the main loop, between commands.
void CheckBetweenCommands(const History& history, std::vector<std::string>& broken);
// Updates what the checker remembers; call after the checks of a look.
void Remember(History& history);

}  // namespace session
