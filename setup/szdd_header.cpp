/*
 * Recognises a compressed file by its first bytes and builds the expanded length from bytes 10 to
 * 13, lowest first. The size is tested before any byte is read, and on false length is left unset.
 */
#include "setup/szdd_header.h"

#include <cstring>

namespace {

const unsigned char kSignature[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned char kMethod = 'A';

}  // namespace

bool ExpandedLengthFromHeader(const unsigned char* bytes, size_t size, uint32_t* length) {
  if (size < kSzddHeaderSize || memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
      bytes[8] != kMethod) {
    return false;
  }
  *length = static_cast<uint32_t>(bytes[10]) | static_cast<uint32_t>(bytes[11]) << 8 |
            static_cast<uint32_t>(bytes[12]) << 16 | static_cast<uint32_t>(bytes[13]) << 24;
  return true;
}
