// Browser keyboard events as DOS keyboard-buffer bytes. Printable characters come from
// KeyboardEvent.key, so the player's keyboard layout decides what '<' or '+' is; the keys
// that type nothing become their BIOS scan codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace web {

struct KeyAction {
  enum Kind { kNone, kByte, kExtended, kToggleFullscreen } kind = kNone;
  std::uint8_t code = 0;  // the byte, or the BIOS scan code of an extended key
  // Whether the browser should still do what it does with the key (its own shortcuts).
  bool browserKeeps = true;
};

struct KeyModifiers {
  bool ctrl = false, alt = false, meta = false;
};

KeyAction TranslateKeyDown(std::string_view key, KeyModifiers modifiers);

}  // namespace web
