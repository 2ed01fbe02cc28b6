/*
 * Maps SDL key presses and typed text to the codes the game's keyboard queue takes. A key press is
 * tried against the fixed keys first, then the function keys, then the numeric pad; a key none of
 * them knows gives a default KeyAction. Text is filtered byte by byte. Nothing is kept between
 * calls.
 */
#include "game/platform/sdl/key_translation.h"

#include "game/platform/scan_codes.h"

namespace sdl {
namespace {

KeyAction Byte(std::uint8_t code) { return {KeyAction::kByte, code}; }
KeyAction Extended(std::uint8_t scan) { return {KeyAction::kExtended, scan}; }

// The numeric pad without Num Lock types no text: its keys are the cursor keys there.
KeyAction KeypadCursor(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8:
      return Extended(bios::kScanUp);
    case SDLK_KP_2:
      return Extended(bios::kScanDown);
    case SDLK_KP_4:
      return Extended(bios::kScanLeft);
    case SDLK_KP_6:
      return Extended(bios::kScanRight);
    case SDLK_KP_7:
      return Extended(bios::kScanHome);
    case SDLK_KP_1:
      return Extended(bios::kScanEnd);
    case SDLK_KP_9:
      return Extended(bios::kScanPageUp);
    case SDLK_KP_3:
      return Extended(bios::kScanPageDown);
    case SDLK_KP_0:
      return Extended(bios::kScanInsert);
    case SDLK_KP_PERIOD:
      return Extended(bios::kScanDelete);
    // Keypad 5 ends here too, as does every key off the pad.
    default:
      return {};
  }
}

}  // namespace

KeyAction TranslateKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
  // Either Alt key counts. Only Alt and Num Lock are looked at, so Shift+Tab still gives 9.
  bool alt = (modifiers & KMOD_ALT) != 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {KeyAction::kToggleFullscreen, 0};
      return Byte(13);
    case SDLK_ESCAPE:
      return Byte(27);
    case SDLK_BACKSPACE:
      return Byte(8);
    case SDLK_TAB:
      return Byte(9);
    case SDLK_UP:
      return Extended(bios::kScanUp);
    case SDLK_DOWN:
      return Extended(bios::kScanDown);
    case SDLK_LEFT:
      return Extended(bios::kScanLeft);
    case SDLK_RIGHT:
      return Extended(bios::kScanRight);
    case SDLK_HOME:
      return Extended(bios::kScanHome);
    case SDLK_END:
      return Extended(bios::kScanEnd);
    case SDLK_PAGEUP:
      return Extended(bios::kScanPageUp);
    case SDLK_PAGEDOWN:
      return Extended(bios::kScanPageDown);
    case SDLK_INSERT:
      return Extended(bios::kScanInsert);
    case SDLK_DELETE:
      return Extended(bios::kScanDelete);
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // SDL numbers F1 to F12 consecutively, so F3 is 2 past F1 and passes 3.
    return Extended(bios::FunctionKeyScanCode(static_cast<int>(key - SDLK_F1) + 1));
  }
  // With Num Lock on, the pad's digits arrive as text; a cursor key from here as well would make
  // one press count twice.
  if ((modifiers & KMOD_NUM) == 0) return KeypadCursor(key);
  return {};
}

std::string TranslateText(const char* utf8) {
  std::string bytes;
  for (const char* p = utf8; *p != '\0'; ++p) {
    auto c = static_cast<unsigned char>(*p);
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so "aé" (61 C3 A9) leaves just
    // "a".
    if (c >= 0x20 && c < 0x7F) bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

}  // namespace sdl
