/*
 * Plain arithmetic and comparisons behind the copy: how full the bar is, and whether an existing
 * file is replaced, which rests on the mode letter and, for D, on packed DOS dates.
 */
#include "setup/copy_rules.h"

int ComputePercent(uint32_t bytesCopied, uint32_t spaceRequired) {
  if (spaceRequired == 0) return bytesCopied > 0 ? 100 : 0;
  double percent = static_cast<double>(bytesCopied) / static_cast<double>(spaceRequired) * 100.0f;
  if (percent >= 100.0) return 100;
  return static_cast<int>(percent);
}

bool IsOlder(WORD date, WORD time, WORD otherDate, WORD otherTime) {
  if (date != otherDate) return date < otherDate;
  return time < otherTime;
}

OverwriteAction DecideOverwrite(char mode, WORD sourceDate, WORD sourceTime, WORD existingDate,
                                WORD existingTime) {
  switch (mode) {
    case 'N':
      return OverwriteAction::kSkip;
    case 'P':
      return OverwriteAction::kAsk;
    case 'D':
      // A source with the very same date and time still copies; a strictly older one is skipped.
      return IsOlder(sourceDate, sourceTime, existingDate, existingTime) ? OverwriteAction::kSkip
                                                                         : OverwriteAction::kCopy;
    default:
      return OverwriteAction::kCopy;
  }
}

// Must name each mode that DecideOverwrite does not answer with kCopy: CopyOneFile asks here first
// and otherwise overwrites at once.
bool OverwriteLooksAtDestination(char mode) { return mode == 'N' || mode == 'P' || mode == 'D'; }
