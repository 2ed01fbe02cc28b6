/*
 * Recognises the copy's temporary names by checking length, prefix, mark and extension in turn,
 * ignoring case.
 */
#include "setup/temporary_name.h"

#include <cctype>
#include <cstring>

namespace {

constexpr size_t kPrefixLength = sizeof kTemporaryPrefix - 1;

// upper must already be in capitals, since only text is converted. The cast keeps characters above
// 127 from reaching toupper as negative values.
bool SameLetters(const char* text, const char* upper, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  }
  return true;
}

}  // namespace

bool IsTemporaryName(const char* name) {
  // Checked first, so that the fixed offsets below stay inside name: in ~setup3.tmp the mark is at
  // 6 and the extension starts at 7.
  if (strlen(name) != kTemporaryNameLength) return false;
  char mark = static_cast<char>(toupper(static_cast<unsigned char>(name[kPrefixLength])));
  // strchr also finds the terminator of kTemporaryMarks, so a '\0' mark has to be ruled out
  // separately.
  return SameLetters(name, kTemporaryPrefix, kPrefixLength) && mark != '\0' &&
         strchr(kTemporaryMarks, mark) != nullptr &&
         SameLetters(name + kPrefixLength + 1, kTemporaryExtension, sizeof kTemporaryExtension - 1);
}
