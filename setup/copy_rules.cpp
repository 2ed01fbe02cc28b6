/*
 * Pure arithmetic and comparisons behind the copy: each result depends on the arguments alone, so
 * the progress bar, the overwrite decision and the space messages can rely on them without
 * touching a disk.
 */
#include "setup/copy_rules.h"

int ComputePercent(uint32_t bytesCopied, uint32_t spaceRequired) {
  if (spaceRequired == 0) return bytesCopied > 0 ? 100 : 0;
  // Divided as double, because bytesCopied * 100 would overflow 32 bits from about 43 MB on.
  double percent = static_cast<double>(bytesCopied) / static_cast<double>(spaceRequired) * 100.0f;
  if (percent >= 100.0) return 100;
  return static_cast<int>(percent);
}

bool IsOlder(uint16_t date, uint16_t time, uint16_t otherDate, uint16_t otherTime) {
  if (date != otherDate) return date < otherDate;
  return time < otherTime;
}

OverwriteAction DecideOverwrite(char mode, uint16_t sourceDate, uint16_t sourceTime,
                                uint16_t existingDate, uint16_t existingTime) {
  switch (mode) {
    case 'N':
      return OverwriteAction::kSkip;
    case 'P':
      return OverwriteAction::kAsk;
    case 'D':
      // Equal stamps copy too; only a strictly older source is skipped.
      return IsOlder(sourceDate, sourceTime, existingDate, existingTime) ? OverwriteAction::kSkip
                                                                         : OverwriteAction::kCopy;
    default:
      return OverwriteAction::kCopy;
  }
}

bool OverwriteLooksAtDestination(char mode) { return mode == 'N' || mode == 'P' || mode == 'D'; }

uint64_t SpaceTaken(uint64_t length, uint64_t cluster) {
  if (cluster == 0) return length;
  // With clusters of 2048, 2049 bytes take 4096, 2048 take 2048 and 0 take 0.
  return (length + cluster - 1) / cluster * cluster;
}

unsigned long KilobytesOf(uint64_t bytes) {
  uint64_t kilobytes = (bytes + 1023) / 1024;
  return kilobytes > 0xFFFFFFFFu ? 0xFFFFFFFFul : static_cast<unsigned long>(kilobytes);
}
