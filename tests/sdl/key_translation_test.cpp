/*
 * Checks how SDL input becomes DOS-style input, which comes by two routes. Key-down events give
 * control bytes, extended codes and the full-screen switch, while printable characters come from
 * text events. A key that answered on both routes would be entered twice, so its key-down result
 * must be kNone.
 */
#include "game/platform/sdl/key_translation.h"

#include <gtest/gtest.h>

namespace {

using platform::KeyAction;

TEST(KeyTranslation, KeysThatTypeNoText) {
  struct Case {
    SDL_Keycode key;
    std::uint16_t mod;
    // The code is the byte itself for kByte, the scan code for kExtended and 0 for the other
    // kinds.
    KeyAction::Kind kind;
    int code;
  } cases[] = {
      {SDLK_ESCAPE, 0, KeyAction::kByte, 27},
      {SDLK_RETURN, 0, KeyAction::kByte, 13},
      {SDLK_KP_ENTER, KMOD_NUM, KeyAction::kByte, 13},
      {SDLK_BACKSPACE, 0, KeyAction::kByte, 8},
      {SDLK_TAB, KMOD_LSHIFT, KeyAction::kByte, 9},
      {SDLK_RETURN, KMOD_LALT, KeyAction::kToggleFullscreen, 0},
      {SDLK_KP_ENTER, KMOD_RALT, KeyAction::kToggleFullscreen, 0},
      {SDLK_UP, 0, KeyAction::kExtended, 0x48},
      {SDLK_DOWN, 0, KeyAction::kExtended, 0x50},
      {SDLK_LEFT, 0, KeyAction::kExtended, 0x4B},
      {SDLK_RIGHT, 0, KeyAction::kExtended, 0x4D},
      {SDLK_HOME, 0, KeyAction::kExtended, 0x47},
      {SDLK_END, 0, KeyAction::kExtended, 0x4F},
      {SDLK_PAGEUP, 0, KeyAction::kExtended, 0x49},
      {SDLK_PAGEDOWN, 0, KeyAction::kExtended, 0x51},
      {SDLK_INSERT, 0, KeyAction::kExtended, 0x52},
      {SDLK_DELETE, 0, KeyAction::kExtended, 0x53},
      {SDLK_F1, 0, KeyAction::kExtended, 0x3B},
      {SDLK_F5, 0, KeyAction::kExtended, 0x3F},
      {SDLK_F10, 0, KeyAction::kExtended, 0x44},
      {SDLK_F11, 0, KeyAction::kExtended, 0x85},
      {SDLK_F12, 0, KeyAction::kExtended, 0x86},
      // The numeric pad is the cursor block without Num Lock, text with it.
      {SDLK_KP_8, 0, KeyAction::kExtended, 0x48},
      {SDLK_KP_3, 0, KeyAction::kExtended, 0x51},
      {SDLK_KP_PERIOD, 0, KeyAction::kExtended, 0x53},
      {SDLK_KP_8, KMOD_NUM, KeyAction::kNone, 0},
      {SDLK_KP_5, 0, KeyAction::kNone, 0},
      // Printable keys arrive as text input instead.
      {SDLK_a, 0, KeyAction::kNone, 0},
      {SDLK_PLUS, 0, KeyAction::kNone, 0},
      {SDLK_SPACE, 0, KeyAction::kNone, 0},
      {SDLK_LSHIFT, KMOD_LSHIFT, KeyAction::kNone, 0},
  };
  for (const Case& c : cases) {
    KeyAction action = sdl::TranslateKeyDown(c.key, c.mod);
    EXPECT_EQ(action.kind, c.kind) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    EXPECT_EQ(action.code, c.code) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

TEST(KeyTranslation, TextKeepsPrintableAsciiOnly) {
  EXPECT_EQ(sdl::TranslateText("d"), "d");
  // Blank and plus give no key-down action above, so this is their only way in.
  EXPECT_EQ(sdl::TranslateText("<>+- Q"), "<>+- Q");
  EXPECT_EQ(sdl::TranslateText("\xC3\xA9"), "");  // an accented letter has no DOS byte here
  // Delete and escape bytes are dropped from a text without losing the rest; Escape comes in as a
  // key-down byte.
  EXPECT_EQ(sdl::TranslateText("a\x7F\x1B"), "a");
}

}  // namespace
