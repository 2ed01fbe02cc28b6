// What makes a typed destination unusable before anything is created: setup copies into, and
// builds the Program Manager items from, exactly the text the user typed, so it must name one
// directory whatever the current directory is, and every name in it must be a directory name.
#pragma once

#include <cstddef>

enum class PathProblem {
  kNone,
  kNotFull,          // no drive letter and root backslash, or a "." or ".." in it
  kBadCharacter,     // a character no name may hold
  kDeviceName,       // CON, NUL, COM1 and the like: a device, not a directory
  kEndsInBlankOrDot  // Windows drops the blank or the dot, so another name would be made
};

struct PathCheck {
  PathProblem problem;
  char character;  // the character, for kBadCharacter
  char name[64];   // the name in the path, for kDeviceName and kEndsInBlankOrDot (cut to show)
};

// Checks a destination from which one trailing backslash has been removed. "X:" alone is the
// root of drive X (files go to "X:\NAME"). An empty path is no problem here: creating it fails
// as a path that does not exist.
PathCheck CheckDestinationPath(const char* path);

// The message that tells the user what is wrong; false when it was cut to the room.
bool DescribePathProblem(char* room, size_t roomSize, const PathCheck& check);
