// The SZDD writer of the distribution disks, round trip: whatever bytes it is given, the file
// it writes must carry a whole header with their length, and expand, through a decoder written
// here from the format alone, to exactly those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/szdd/szdd_writer.h"

namespace {

// LZSS of the expansion library: a 4,096-byte window filled with blanks, written from
// position 4,080; a flag byte per eight items, a set bit for a literal, a clear one for a
// match of two bytes (12 bits of window position, 4 bits of length less three).
bool Expand(const std::vector<uint8_t>& file, std::vector<uint8_t>* out) {
  static const uint8_t kMagic[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A'};
  if (file.size() < 14 || memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
  uint32_t length = static_cast<uint32_t>(file[10]) | static_cast<uint32_t>(file[11]) << 8 |
                    static_cast<uint32_t>(file[12]) << 16 | static_cast<uint32_t>(file[13]) << 24;
  uint8_t window[4096];
  memset(window, ' ', sizeof window);
  unsigned position = 4096 - 16;
  size_t in = 14;
  while (in < file.size()) {
    uint8_t flags = file[in++];
    for (int bit = 0; bit < 8 && in < file.size(); ++bit) {
      if (flags & (1 << bit)) {
        uint8_t c = file[in++];
        out->push_back(c);
        window[position] = c;
        position = (position + 1) & 4095;
      } else {
        if (in + 1 >= file.size()) return false;
        unsigned at = file[in] | ((file[in + 1] & 0xF0) << 4);
        unsigned count = (file[in + 1] & 0x0F) + 3;
        in += 2;
        for (unsigned k = 0; k < count; ++k) {
          uint8_t c = window[(at + k) & 4095];
          out->push_back(c);
          window[position] = c;
          position = (position + 1) & 4095;
        }
      }
    }
  }
  return out->size() == length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> original(data, data + size);
  std::vector<uint8_t> file = WriteSzdd(original, 'X');
  std::vector<uint8_t> back;
  if (file.size() < 14 || file[9] != 'X' || !Expand(file, &back) || back != original) abort();
  return 0;
}
