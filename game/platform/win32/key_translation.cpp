#include "game/platform/win32/key_translation.h"

#include <windows.h>

namespace win32 {

std::optional<std::uint8_t> ExtendedKeyScanCode(unsigned virtualKey) {
  switch (virtualKey) {
    case VK_UP:
      return 0x48;
    case VK_DOWN:
      return 0x50;
    case VK_LEFT:
      return 0x4B;
    case VK_RIGHT:
      return 0x4D;
    case VK_HOME:
      return 0x47;
    case VK_END:
      return 0x4F;
    case VK_PRIOR:
      return 0x49;
    case VK_NEXT:
      return 0x51;
    case VK_INSERT:
      return 0x52;
    case VK_DELETE:
      return 0x53;
    case VK_F11:
      return 0x85;
    case VK_F12:
      return 0x86;
    default:
      break;
  }
  if (virtualKey >= VK_F1 && virtualKey <= VK_F10) {
    return static_cast<std::uint8_t>(0x3B + (virtualKey - VK_F1));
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
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  return std::nullopt;
}

}  // namespace win32
