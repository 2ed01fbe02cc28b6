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
