#include "game/platform/web/key_translation.h"

#include <array>

namespace web {
namespace {

struct NamedKey {
  std::string_view name;
  KeyAction::Kind kind;
  std::uint8_t code;
};

constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"Enter", KeyAction::kByte, 13},
    {"Escape", KeyAction::kByte, 27},
    {"Backspace", KeyAction::kByte, 8},
    {"ArrowUp", KeyAction::kExtended, 0x48},
    {"ArrowDown", KeyAction::kExtended, 0x50},
    {"ArrowLeft", KeyAction::kExtended, 0x4B},
    {"ArrowRight", KeyAction::kExtended, 0x4D},
    {"Home", KeyAction::kExtended, 0x47},
    {"End", KeyAction::kExtended, 0x4F},
    {"PageUp", KeyAction::kExtended, 0x49},
    {"PageDown", KeyAction::kExtended, 0x51},
    {"Insert", KeyAction::kExtended, 0x52},
    {"Delete", KeyAction::kExtended, 0x53},
    {"F1", KeyAction::kExtended, 0x3B},
    {"F2", KeyAction::kExtended, 0x3C},
    {"F3", KeyAction::kExtended, 0x3D},
    {"F4", KeyAction::kExtended, 0x3E},
    {"F5", KeyAction::kExtended, 0x3F},
    {"F6", KeyAction::kExtended, 0x40},
    {"F7", KeyAction::kExtended, 0x41},
    {"F8", KeyAction::kExtended, 0x42},
    {"F9", KeyAction::kExtended, 0x43},
    {"F10", KeyAction::kExtended, 0x44},
    {"F11", KeyAction::kExtended, 0x85},
    {"F12", KeyAction::kExtended, 0x86},
}};

// Reload, fullscreen and the developer tools stay the browser's, though the game sees them.
bool BrowserOwns(std::string_view name) { return name == "F5" || name == "F11" || name == "F12"; }

}  // namespace

KeyAction TranslateKeyDown(std::string_view key, KeyModifiers modifiers) {
  // Tab and Shift+Tab move the browser's focus, which keyboard and screen-reader users need
  // to leave the page; the game has no use for the key.
  if (key == "Tab") return {};
  if (modifiers.alt && !modifiers.ctrl && !modifiers.meta && key == "Enter") {
    return {KeyAction::kToggleFullscreen, 0, false};
  }
  // Ctrl, Cmd and Alt combinations are the browser's shortcuts; Ctrl+Alt is AltGr on many
  // layouts, which types characters such as '@' or '<'.
  bool altGr = modifiers.ctrl && modifiers.alt && !modifiers.meta;
  if ((modifiers.ctrl || modifiers.alt || modifiers.meta) && !altGr) return {};
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return {named.kind, named.code, BrowserOwns(key)};
  }
  // One printable ASCII character; names such as "Shift" or "Dead" and characters outside
  // ASCII type nothing.
  if (key.size() == 1) {
    auto c = static_cast<unsigned char>(key[0]);
    if (c >= 0x20 && c < 0x7F) return {KeyAction::kByte, c, false};
  }
  return {};
}

}  // namespace web
