// SDL keyboard events as DOS keyboard-buffer bytes. Printable characters come from text
// input (so the layout and the numeric pad decide what '<' or '+' is); the keys that type
// no text come from key-down events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "game/platform/key_action.h"

namespace sdl {

using platform::KeyAction;

KeyAction TranslateKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// The bytes a text-input event types: printable ASCII only.
std::string TranslateText(const char* utf8);

}  // namespace sdl
