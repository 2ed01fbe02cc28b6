// The length a distribution file must expand to, and whether what was read of it so far fits
// that length: decisions that need no file, apart from the reads that make the file.
#pragma once

#include <cstddef>
#include <cstdint>

struct ExpectedLength {
  bool known;       // false: nothing can be said about the length (checks are off)
  bool compressed;  // the header of a compressed file begins the file
  uint32_t length;  // the expanded length
};

// From the first bytes of the file (got of them) and its size on the disk (sizeKnown false
// when it is too large or cannot be had).
ExpectedLength ExpectedLengthOf(const unsigned char* start, size_t got, uint64_t size,
                                bool sizeKnown);

// After a read that gave n bytes of the room asked for, bytesRead of them in all: true when the
// file has ended before or gone on beyond the length it must have (it changed or is damaged).
bool ReadEndsWrong(const ExpectedLength& expected, uint64_t bytesRead, int n, int room);
