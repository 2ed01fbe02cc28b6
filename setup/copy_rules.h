// The decisions of the file copy that need no window: the percentage and the overwrite rules.
#pragma once

#include <windows.h>

#include <cstdint>

// bytesCopied / spaceRequired * 100, both taken as unsigned, cut toward zero and held within
// 0..100 (a spaceRequired of 0 gives 100 once anything was copied, 0 before).
int ComputePercent(uint32_t bytesCopied, uint32_t spaceRequired);

// True when the first DOS date and time are earlier than the second (date first, unsigned).
bool IsOlder(WORD date, WORD time, WORD otherDate, WORD otherTime);

enum class OverwriteAction { kCopy, kSkip, kAsk };

// False for a mode that copies over an existing file whatever it is (Y and every unknown
// mode): what is at the destination need not be looked at.
bool OverwriteLooksAtDestination(char mode);

// What to do with a file whose destination exists, by its overwrite mode; the dates matter
// only for mode D.
OverwriteAction DecideOverwrite(char mode, WORD sourceDate, WORD sourceTime, WORD existingDate,
                                WORD existingTime);

enum class WriteProblem { kInUse, kAccessDenied, kDiskFull, kOther };

// What a system error code of a failed write, create or rename says to the user.
WriteProblem ClassifyWriteError(DWORD error);

// What a file of length bytes takes of a disk whose clusters hold cluster bytes: whole clusters.
uint64_t SpaceTaken(uint64_t length, uint64_t cluster);

// Bytes as whole kilobytes, rounded up, so that a shortfall of a byte is never "0 KB".
unsigned long KilobytesOf(uint64_t bytes);
