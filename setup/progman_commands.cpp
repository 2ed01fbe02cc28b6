/*
 * Builds the command text without sending it: the group first, then the icons in list order, every
 * value passing the same quoting check. A refused group name returns an empty result before any
 * icon is looked at.
 */
#include "setup/progman_commands.h"

#include <cstring>

bool AppendProgmanValue(std::string& text, const char* value) {
  if (strchr(value, '"') != nullptr) return false;
  // Unquoted, the comma in C:\APP,1 would split the path into two arguments.
  if (strpbrk(value, ",()[]") != nullptr) {
    text += '"';
    text += value;
    text += '"';
  } else {
    text += value;
  }
  return true;
}

ProgmanCommands BuildProgmanCommands(const char* groupName, const IconEntry* icons) {
  ProgmanCommands commands;
  std::string group = "[CreateGroup(";
  if (!AppendProgmanValue(group, groupName)) return commands;
  group += ")]";
  commands.commands.push_back(group);
  commands.groupSent = true;
  for (const IconEntry* icon = icons; icon != nullptr; icon = icon->next) {
    std::string item = "[AddItem(";
    bool safe = AppendProgmanValue(item, icon->programPath);
    item += ',';
    safe = safe && AppendProgmanValue(item, icon->title);
    // The half-built item is dropped here, so one refused value does not hold back the icons after
    // it.
    if (!safe) {
      commands.leftOut.push_back(icon);
      continue;
    }
    item += ")]";
    commands.commands.push_back(item);
  }
  return commands;
}
