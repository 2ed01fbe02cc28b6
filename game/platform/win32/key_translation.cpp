/*
 * Sorts Windows keyboard input into two separate kinds of byte, scan codes for keys that type
 * nothing and plain ASCII for characters; an empty result means the input has no such byte.
 */
#include "game/platform/win32/key_translation.h"

#include <windows.h>

#include "game/platform/scan_codes.h"

namespace win32 {

// Takes virtual-key codes, not characters: VK_DELETE is 0x2E, which as a character is '.'.
std::optional<std::uint8_t> ExtendedKeyScanCode(unsigned virtualKey) {
  switch (virtualKey) {
    case VK_UP:
      return bios::kScanUp;
    case VK_DOWN:
      return bios::kScanDown;
    case VK_LEFT:
      return bios::kScanLeft;
    case VK_RIGHT:
      return bios::kScanRight;
    case VK_HOME:
      return bios::kScanHome;
    case VK_END:
      return bios::kScanEnd;
    case VK_PRIOR:
      return bios::kScanPageUp;
    case VK_NEXT:
      return bios::kScanPageDown;
    case VK_INSERT:
      return bios::kScanInsert;
    case VK_DELETE:
      return bios::kScanDelete;
    default:
      break;
  }
  // VK_F1 to VK_F12 are consecutive, so VK_F5 gives 4 + 1 = 5.
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
    return bios::FunctionKeyScanCode(static_cast<int>(virtualKey - VK_F1) + 1);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> CharacterByte(unsigned character) {
  switch (character) {
    case 27:  // Esc
    case 13:  // Enter
    case 8:   // Backspace
    case 9:   // Tab
      return static_cast<std::uint8_t>(character);
    default:
      break;
  }
  // The range is tested before narrowing; otherwise 0x141 would become 0x41, 'A'.
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  return std::nullopt;
}

}  // namespace win32
