// What a key press is for the game, as a window's key translation gives it: a byte or an
// extended key for the keyboard buffer, the fullscreen toggle, or nothing.
#pragma once

#include <cstdint>

namespace platform {

struct KeyAction {
  enum Kind { kNone, kByte, kExtended, kToggleFullscreen } kind = kNone;
  std::uint8_t code = 0;  // the byte, or the BIOS scan code of an extended key
};

}  // namespace platform
