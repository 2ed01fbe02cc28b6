/*
 * Judges a typed destination by its text alone, without touching the disk, and words the verdict
 * for the user. CheckDestinationPath tests the drive prefix, then passes the names between
 * backslashes to CheckName one by one and stops at the first problem. The PathCheck keeps its own
 * copy of the offending name or character, so DescribePathProblem can build its message without
 * the path.
 */
#include "setup/destination_path.h"

#include <cstring>

#include "setup/bounded_text.h"
#include "setup/device_names.h"

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

PathCheck Problem(PathProblem problem, const char* name = "", size_t length = 0) {
  PathCheck check = {problem, '\0', {}};
  // A name of 64 characters or more is cut: 60 of them, "..." and the terminator fill the 64 bytes
  // exactly.
  if (length >= sizeof check.name) {
    memcpy(check.name, name, sizeof check.name - 4);
    strcpy(check.name + sizeof check.name - 4, "...");
  } else {
    memcpy(check.name, name, length);
    check.name[length] = '\0';
  }
  return check;
}

// One name between backslashes.
PathCheck CheckName(const char* name, size_t length) {
  if ((length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.')) {
    return Problem(PathProblem::kNotFull);
  }
  for (size_t i = 0; i < length; ++i) {
    // Unsigned, so that a character above 0x7F does not turn negative and pass for a control
    // character below.
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || strchr("<>:\"/|?*", c) != nullptr) {
      PathCheck check = Problem(PathProblem::kBadCharacter);
      check.character = name[i];
      return check;
    }
  }
  // Tested before the ending, so that "NUL " is reported as a device and not as a name with a
  // blank at its end. The ending test needs a length of at least 1, which the caller's check for
  // empty names ensures.
  if (IsDeviceName(name, length)) return Problem(PathProblem::kDeviceName, name, length);
  if (name[length - 1] == ' ' || name[length - 1] == '.') {
    return Problem(PathProblem::kEndsInBlankOrDot, name, length);
  }
  return Problem(PathProblem::kNone);
}

}  // namespace

PathCheck CheckDestinationPath(const char* path) {
  if (path[0] == '\0') return Problem(PathProblem::kNone);
  // The order keeps the reads inside the text: each character is looked at only when the one
  // before it was not the terminator.
  if (!IsDriveLetter(path[0]) || path[1] != ':' || (path[2] != '\0' && path[2] != '\\')) {
    return Problem(PathProblem::kNotFull);
  }
  // An empty name (two backslashes together) is one separator to Windows.
  const char* name = path + 2;
  // At the top of each turn name stands on a backslash or on the end, so the step forward skips
  // exactly one separator: "C:\GAMES\X" yields GAMES, then X.
  while (*name != '\0') {
    ++name;
    size_t length = strcspn(name, "\\");
    if (length > 0) {
      PathCheck check = CheckName(name, length);
      if (check.problem != PathProblem::kNone) return check;
    }
    name += length;
  }
  return Problem(PathProblem::kNone);
}

bool DescribePathProblem(char* room, size_t roomSize, const PathCheck& check) {
  switch (check.problem) {
    case PathProblem::kNone:
      return CopyText(room, roomSize, "");
    case PathProblem::kNotFull:
      return CopyText(room, roomSize,
                      "The path you have specified is not a full path. Please enter a path that "
                      "begins with a drive letter, a colon and a backslash, such as C:\\GAMES.");
    case PathProblem::kBadCharacter:
      if (static_cast<unsigned char>(check.character) < 0x20) {
        return CopyText(room, roomSize,
                        "The path you have specified contains a control character, which a "
                        "directory name may not contain. Please enter a valid path.");
      }
      return FormatText(room, roomSize,
                        "The path you have specified contains the character %c, which a "
                        "directory name may not contain. Please enter a valid path.",
                        check.character);
    case PathProblem::kDeviceName:
      return FormatText(room, roomSize,
                        "The path you have specified contains %s, which is the name of a device, "
                        "not of a directory. Please enter a valid path.",
                        check.name);
    case PathProblem::kEndsInBlankOrDot:
      return FormatText(room, roomSize,
                        "The path you have specified contains the name \"%s\", which ends in a "
                        "blank or a period. Windows would leave it out of the name, so Setup "
                        "would install elsewhere. Please enter a valid path.",
                        check.name);
  }
  return false;
}
