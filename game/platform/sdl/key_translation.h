// SDL keyboard events as DOS keyboard-buffer bytes. Printable characters come from text
// input (so the layout and the numeric pad decide what '<' or '+' is); the keys that type
// no text come from key-down events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace sdl {

struct KeyAction {
  enum Kind { kNone, kByte, kExtended, kToggleFullscreen } kind = kNone;
  std::uint8_t code = 0;  // the byte, or the BIOS scan code of an extended key
};

KeyAction TranslateKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// The bytes a text-input event types: printable ASCII only.
std::string TranslateText(const char* utf8);

}  // namespace sdl
