/*
 * Derives the length a file must expand to, from its header or else its size on disk, and holds
 * the running total of the reads to it.
 */
#include "setup/distribution_length.h"

#include "setup/szdd_header.h"

ExpectedLength ExpectedLengthOf(const unsigned char* start, size_t got, uint64_t size,
                                bool sizeKnown) {
  uint32_t expanded = 0;
  if (ExpandedLengthFromHeader(start, got, &expanded)) return {true, true, expanded};
  if (!sizeKnown || size > UINT32_MAX) return {false, false, 0};
  return {true, false, static_cast<uint32_t>(size)};
}

bool ReadEndsWrong(const ExpectedLength& expected, uint64_t bytesRead, int n, int room) {
  if (!expected.known) return false;
  // With length 10 and room 8, reads of 8 and then 2 pass; a short read that ends at 9 fails.
  return bytesRead > expected.length || (n < room && bytesRead != expected.length);
}
