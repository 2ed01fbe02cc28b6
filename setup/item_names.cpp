/*
 * Tests names against the file name rules of Windows by scanning their characters alone, without a
 * look at the disk. CheckItemName takes one plain name and returns the first problem it meets,
 * which DescribeNameProblem puts into words. IsProgramInDestination takes a path that may have
 * several names in it and answers only yes or no.
 */
#include "setup/item_names.h"

#include <cstring>

#include "setup/bounded_text.h"

namespace {

// Where char is signed, a letter from 0x80 up is negative and would pass for a control character
// without the cast.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

}  // namespace

NameCheck CheckItemName(const char* name) {
  size_t length = strlen(name);
  if (length == 0) return {NameProblem::kEmpty, '\0'};
  // Tested before the last character is, or "." would be reported as kEndsInBlankOrDot.
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return {NameProblem::kDots, '\0'};
  for (const char* p = name; *p != '\0'; ++p) {
    if (IsControl(*p)) return {NameProblem::kControlCharacter, '\0'};
    if (strchr("\\/:*?\"<>|", *p) != nullptr) return {NameProblem::kBadCharacter, *p};
  }
  if (name[length - 1] == ' ' || name[length - 1] == '.') {
    return {NameProblem::kEndsInBlankOrDot, '\0'};
  }
  return {NameProblem::kNone, '\0'};
}

bool DescribeNameProblem(char* room, size_t roomSize, const NameCheck& check) {
  switch (check.problem) {
    case NameProblem::kNone:
      return CopyText(room, roomSize, "");
    case NameProblem::kEmpty:
      return CopyText(room, roomSize, "is empty");
    case NameProblem::kDots:
      return CopyText(room, roomSize, "is \".\" or \"..\"");
    case NameProblem::kBadCharacter:
      return FormatText(room, roomSize, "holds the character %c", check.character);
    case NameProblem::kControlCharacter:
      return CopyText(room, roomSize, "holds a control character");
    case NameProblem::kEndsInBlankOrDot:
      return CopyText(room, roomSize, "ends in a blank or a period");
  }
  return false;
}

bool IsProgramInDestination(const char* key) {
  if (key[0] == '\0' || key[0] == '\\' || key[0] == '/') return false;
  for (const char* p = key; *p != '\0'; ++p) {
    if (IsControl(*p) || strchr(":*?\"<>|", *p) != nullptr) return false;
  }
  // Each name between separators: an empty name, or one ending in a blank or a period, is not
  // the name Windows would look up.
  const char* name = key;
  for (;;) {
    // "BIN\APP.EXE" gives the lengths 3 and 7, then true; "BIN\" leaves an empty last name, so
    // false.
    size_t length = strcspn(name, "\\/");
    if (length == 0) return false;
    // Also "." and "..", which name a folder, the second one above.
    if (name[length - 1] == ' ' || name[length - 1] == '.') return false;
    if (name[length] == '\0') return true;
    name += length + 1;
  }
}
