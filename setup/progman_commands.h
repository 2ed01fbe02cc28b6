// The command text sent to Program Manager: one CreateGroup and one AddItem per icon.
#pragma once

#include <string>
#include <vector>

#include "setup/setup_state.h"

// Appends value as a command argument: as it stands when plain, in double quotes when it holds
// a comma, a parenthesis or a square bracket. False (nothing appended) when it holds a double
// quote, which the command syntax cannot carry.
bool AppendProgmanValue(std::string& text, const char* value);

struct ProgmanCommands {
  // CreateGroup first, then one AddItem per item: each goes as a transaction of its own, so
  // that Program Manager's answer to each is known.
  std::vector<std::string> commands;
  bool groupSent = false;                 // false: the group name cannot be sent
  std::vector<const IconEntry*> leftOut;  // items that cannot be sent
};

ProgmanCommands BuildProgmanCommands(const char* groupName, const IconEntry* icons);
