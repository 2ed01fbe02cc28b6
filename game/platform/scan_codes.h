// The BIOS scan codes of the keys that type no character: the second byte ReadKey gives
// for an extended key. Every backend's key translation and the scripted runs use these.
#pragma once

#include <cstdint>

namespace bios {

constexpr std::uint8_t kScanHome = 0x47;
constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanPageUp = 0x49;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanEnd = 0x4F;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanPageDown = 0x51;
constexpr std::uint8_t kScanInsert = 0x52;
constexpr std::uint8_t kScanDelete = 0x53;

// F1 to F10 are numbered on from 3Bh; F11 and F12 came later and sit apart.
constexpr std::uint8_t kScanF1 = 0x3B;
constexpr std::uint8_t kScanF11 = 0x85;
constexpr std::uint8_t kScanF12 = 0x86;

// The scan code of function key Fn, n from 1 to 12.
constexpr std::uint8_t FunctionKeyScanCode(int n) {
  if (n == 11) return kScanF11;
  if (n == 12) return kScanF12;
  return static_cast<std::uint8_t>(kScanF1 + (n - 1));
}

}  // namespace bios
