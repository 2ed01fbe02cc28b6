// Browser keyboard events as DOS keyboard-buffer bytes. Printable characters come from
// KeyboardEvent.key, so the player's keyboard layout decides what '<' or '+' is; the keys
// that type nothing become their BIOS scan codes.
#pragma once

#include <string_view>

#include "game/platform/key_action.h"

namespace web {

using platform::KeyAction;

struct BrowserKey {
  KeyAction action;
  // Whether the browser should still do what it does with the key (its own shortcuts).
  bool browserKeeps = true;
};

struct KeyModifiers {
  bool ctrl = false, alt = false, meta = false;
};

BrowserKey TranslateKeyDown(std::string_view key, KeyModifiers modifiers);

}  // namespace web
