#include "game/platform/web/key_translation.h"

#include <array>

#include "game/platform/scan_codes.h"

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
    {"ArrowUp", KeyAction::kExtended, bios::kScanUp},
    {"ArrowDown", KeyAction::kExtended, bios::kScanDown},
    {"ArrowLeft", KeyAction::kExtended, bios::kScanLeft},
    {"ArrowRight", KeyAction::kExtended, bios::kScanRight},
    {"Home", KeyAction::kExtended, bios::kScanHome},
    {"End", KeyAction::kExtended, bios::kScanEnd},
    {"PageUp", KeyAction::kExtended, bios::kScanPageUp},
    {"PageDown", KeyAction::kExtended, bios::kScanPageDown},
    {"Insert", KeyAction::kExtended, bios::kScanInsert},
    {"Delete", KeyAction::kExtended, bios::kScanDelete},
    {"F1", KeyAction::kExtended, bios::FunctionKeyScanCode(1)},
    {"F2", KeyAction::kExtended, bios::FunctionKeyScanCode(2)},
    {"F3", KeyAction::kExtended, bios::FunctionKeyScanCode(3)},
    {"F4", KeyAction::kExtended, bios::FunctionKeyScanCode(4)},
    {"F5", KeyAction::kExtended, bios::FunctionKeyScanCode(5)},
    {"F6", KeyAction::kExtended, bios::FunctionKeyScanCode(6)},
    {"F7", KeyAction::kExtended, bios::FunctionKeyScanCode(7)},
    {"F8", KeyAction::kExtended, bios::FunctionKeyScanCode(8)},
    {"F9", KeyAction::kExtended, bios::FunctionKeyScanCode(9)},
    {"F10", KeyAction::kExtended, bios::FunctionKeyScanCode(10)},
    {"F11", KeyAction::kExtended, bios::FunctionKeyScanCode(11)},
    {"F12", KeyAction::kExtended, bios::FunctionKeyScanCode(12)},
}};

// Reload, fullscreen and the developer tools stay the browser's, though the game sees them.
bool BrowserOwns(std::string_view name) { return name == "F5" || name == "F11" || name == "F12"; }

}  // namespace

BrowserKey TranslateKeyDown(std::string_view key, KeyModifiers modifiers) {
  // Tab and Shift+Tab move the browser's focus, which keyboard and screen-reader users need
  // to leave the page; the game has no use for the key.
  if (key == "Tab") return {};
  if (modifiers.alt && !modifiers.ctrl && !modifiers.meta && key == "Enter") {
    return {{KeyAction::kToggleFullscreen, 0}, false};
  }
  // Ctrl, Cmd and Alt combinations are the browser's shortcuts; Ctrl+Alt is AltGr on many
  // layouts, which types characters such as '@' or '<'.
  bool altGr = modifiers.ctrl && modifiers.alt && !modifiers.meta;
  if ((modifiers.ctrl || modifiers.alt || modifiers.meta) && !altGr) return {};
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return {{named.kind, named.code}, BrowserOwns(key)};
  }
  // One printable ASCII character; names such as "Shift" or "Dead" and characters outside
  // ASCII type nothing.
  if (key.size() == 1) {
    auto c = static_cast<unsigned char>(key[0]);
    if (c >= 0x20 && c < 0x7F) return {{KeyAction::kByte, c}, false};
  }
  return {};
}

}  // namespace web
