// Windows keyboard messages as DOS keyboard-buffer bytes. Printable characters come from
// WM_CHAR (so the layout and the numeric pad decide what '<' or '+' is); the keys that type
// no character come from WM_KEYDOWN as BIOS scan codes.
#pragma once

#include <cstdint>
#include <optional>

namespace win32 {

// The BIOS scan code of a cursor, editing or function key, by its virtual-key code.
std::optional<std::uint8_t> ExtendedKeyScanCode(unsigned virtualKey);

// The byte a WM_CHAR character types: printable ASCII, Esc, Enter, Backspace and Tab.
std::optional<std::uint8_t> CharacterByte(unsigned character);

}  // namespace win32
