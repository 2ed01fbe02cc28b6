// The decisions of the file copy that need no system: the percentage, the overwrite rules and
// the room files take.
#pragma once

#include <cstdint>

// bytesCopied / spaceRequired * 100, both taken as unsigned, cut toward zero and held within
// 0..100 (a spaceRequired of 0 gives 100 once anything was copied, 0 before).
int ComputePercent(uint32_t bytesCopied, uint32_t spaceRequired);

// True when the first DOS date and time are earlier than the second (date first, unsigned).
bool IsOlder(uint16_t date, uint16_t time, uint16_t otherDate, uint16_t otherTime);

enum class OverwriteAction { kCopy, kSkip, kAsk };

// False for a mode that copies over an existing file whatever it is (Y and every unknown
// mode): what is at the destination need not be looked at.
bool OverwriteLooksAtDestination(char mode);

// What to do with a file whose destination exists, by its overwrite mode; the dates matter
// only for mode D.
OverwriteAction DecideOverwrite(char mode, uint16_t sourceDate, uint16_t sourceTime,
                                uint16_t existingDate, uint16_t existingTime);

// What a file of length bytes takes of a disk whose clusters hold cluster bytes: whole clusters.
uint64_t SpaceTaken(uint64_t length, uint64_t cluster);

// Bytes as whole kilobytes, rounded up, so that a shortfall of a byte is never "0 KB".
unsigned long KilobytesOf(uint64_t bytes);
