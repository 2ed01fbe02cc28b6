/*
 * Compresses a buffer into an SZDD file in one greedy pass and derives the compressed file's name.
 * WriteSzdd looks up earlier data through hash chains over three-byte sequences and writes groups
 * of up to eight items, each group behind a flag byte.
 */
#include "tools/szdd/szdd_writer.h"

#include <algorithm>

namespace {

constexpr int kWindow = 4096;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
constexpr int kStart = kWindow - 16;
constexpr int kMaxChain = 256;
constexpr int kHashSize = 1 << 14;

int HashAt(const std::vector<uint8_t>& data, size_t i) {
  // Reads three bytes from i, so callers check the remaining length first. Collisions do no harm,
  // because the search compares the bytes themselves.
  return ((data[i] << 6) ^ (data[i + 1] << 3) ^ data[i + 2]) & (kHashSize - 1);
}

}  // namespace

CompressedName CompressedNameFor(const std::string& name) {
  size_t dot = name.find_last_of('.');
  size_t extensionLength = dot == std::string::npos ? 0 : name.size() - dot - 1;
  // "A.TXT" gives "A.TX_" and records 'T'; "A.C" gives "A.C_" and "MAKE" gives "MAKE._", both
  // recording 0.
  if (dot == std::string::npos || extensionLength < 3) {
    return {name + (dot == std::string::npos ? "._" : "_"), 0};
  }
  return {name.substr(0, name.size() - 1) + "_", name.back()};
}

std::vector<uint8_t> WriteSzdd(const std::vector<uint8_t>& data, char replaced) {
  std::vector<uint8_t> out = {'S',  'Z',  'D',  'D', 0x88,
                              0xF0, 0x27, 0x33, 'A', static_cast<uint8_t>(replaced)};
  uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));

  // Matches only reach back into data already seen, never into the initial blanks.
  std::vector<int> head(kHashSize, -1);
  std::vector<int> previous(data.size(), -1);
  auto insert = [&](size_t i) {
    if (i + kMinMatch > data.size()) return;
    int h = HashAt(data, i);
    // Each position links to the previous one with the same hash, so a chain runs from newest to
    // oldest.
    previous[i] = head[h];
    head[h] = static_cast<int>(i);
  };

  size_t i = 0;
  while (i < data.size()) {
    size_t flagsAt = out.size();
    out.push_back(0);
    uint8_t flags = 0;
    for (int item = 0; item < 8 && i < data.size(); ++item) {
      int bestLength = 0;
      int bestAt = 0;
      if (i + kMinMatch <= data.size()) {
        int limit = static_cast<int>(std::min<size_t>(kMaxMatch, data.size() - i));
        int chain = 0;
        for (int at = head[HashAt(data, i)]; at >= 0 && chain < kMaxChain;
             at = previous[static_cast<size_t>(at)], ++chain) {
          // Later links are older still, so the first one out of reach ends the search.
          if (i - static_cast<size_t>(at) >= kWindow - kMaxMatch) break;
          int n = 0;
          while (n < limit && data[static_cast<size_t>(at) + n] == data[i + n]) ++n;
          if (n > bestLength) {
            bestLength = n;
            bestAt = at;
            if (n == limit) break;
          }
        }
      }
      if (bestLength >= kMinMatch) {
        // Positions count from kStart in the window: bestAt 0 gives 0xFF0, which with length 5 is
        // stored as 0xF0 0xF2.
        int position = (kStart + bestAt) & (kWindow - 1);
        out.push_back(static_cast<uint8_t>(position & 0xFF));
        out.push_back(static_cast<uint8_t>(((position >> 4) & 0xF0) | (bestLength - kMinMatch)));
        // Covered positions are inserted too, so that later matches can start inside this one.
        for (int k = 0; k < bestLength; ++k) insert(i + k);
        i += static_cast<size_t>(bestLength);
      } else {
        // A set bit marks a literal and a clear one a match, lowest bit first.
        flags |= static_cast<uint8_t>(1 << item);
        out.push_back(data[i]);
        insert(i);
        ++i;
      }
    }
    out[flagsAt] = flags;
  }
  return out;
}
