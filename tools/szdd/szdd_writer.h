// SZDD compression: LZSS with a 4,096-byte window that starts filled with blanks.
#ifndef TOOLS_SZDD_SZDD_WRITER_H
#define TOOLS_SZDD_SZDD_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct CompressedName {
  std::string name;  // the name on the disk
  char replaced;     // the character the header records, or 0
};

CompressedName CompressedNameFor(const std::string& name);

// The whole file: header (magic, method 'A', the replaced character, the expanded length) and
// the compressed data.
std::vector<uint8_t> WriteSzdd(const std::vector<uint8_t>& data, char replaced);

#endif
