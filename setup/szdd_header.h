// The header of a compressed distribution file, which records the file's expanded length.
#pragma once

#include <cstddef>
#include <cstdint>

// The header's size: the signature, the method, the replaced character and the length.
constexpr size_t kSzddHeaderSize = 14;

// True when bytes begin with a whole header of the one method the expansion library expands;
// length is then the number of bytes the file expands to. Anything else is read as it stands.
bool ExpandedLengthFromHeader(const unsigned char* bytes, size_t size, uint32_t* length);
