// What Program Manager may be given as a group's name, an item's title and an item's program:
// Wine's shell makes a folder of the group and a file of each item, so a name that is not one
// plain file name would put them elsewhere, and a program outside the destination is not ours.
#pragma once

#include <cstddef>

enum class NameProblem {
  kNone,
  kEmpty,
  kDots,              // "." or ".."
  kBadCharacter,      // \ / : * ? " < > |
  kControlCharacter,  // below a blank
  kEndsInBlankOrDot,  // Windows would drop the blank or the period
};

struct NameCheck {
  NameProblem problem;
  char character;  // for kBadCharacter
};

// Checks a group name or an item's title.
NameCheck CheckItemName(const char* name);

// Why the name cannot be used, as the end of a sentence "The title ..." ("is empty", "holds the
// character :"); false when it was cut to the room.
bool DescribeNameProblem(char* room, size_t roomSize, const NameCheck& check);

// True for an [Icons] key that names a file inside the destination: not empty, no drive or
// colon, no leading backslash or slash, none of * ? " < > | or a control character, and no
// name in it that is empty, "." or "..", or ends in a blank or a period.
bool IsProgramInDestination(const char* key);
