/*
 * Runs rows of browser key names and held modifiers through TranslateKeyDown and compares the game
 * action and whether the browser keeps the key. The rows do not depend on each other, and the key
 * name is printed with a failure so that its row can be found. The first test is mostly keys that
 * mean something to the game; the second is keys that must give it nothing and stay with the
 * browser.
 */
#include "game/platform/web/key_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::KeyAction;
using web::KeyModifiers;
using web::TranslateKeyDown;

// kind and browserKeeps are separate expectations because one does not follow from the other: F5
// gives the game a code and is still kept by the browser.
struct Case {
  std::string key;
  KeyModifiers modifiers;
  KeyAction::Kind kind;
  int code;
  bool browserKeeps;
};

constexpr KeyModifiers kPlain{};
// The values are positional, in the order Ctrl, Alt, Meta. AltGr sets the first two together, as
// browsers on Windows report it.
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kAlt{false, true, false};
constexpr KeyModifiers kAltGr{true, true, false};
constexpr KeyModifiers kMeta{false, false, true};

TEST(WebKeyTranslation, KeysAsTheGameReadsThem) {
  // The function key codes run on from F1: F5 is 0x3B + 4 = 0x3F and F10 is 0x3B + 9 = 0x44. F11
  // and F12 stand outside that run, at 0x85 and 0x86.
  const Case cases[] = {
      {"d", kPlain, KeyAction::kByte, 'd', false},
      {"D", kPlain, KeyAction::kByte, 'D', false},
      {">", kPlain, KeyAction::kByte, '>', false},  // whatever the layout needs to type it
      {" ", kPlain, KeyAction::kByte, ' ', false},
      {"~", kPlain, KeyAction::kByte, '~', false},
      {"@", kAltGr, KeyAction::kByte, '@', false},  // AltGr+Q on a German layout
      {"Enter", kPlain, KeyAction::kByte, 13, false},
      {"Escape", kPlain, KeyAction::kByte, 27, false},
      {"Backspace", kPlain, KeyAction::kByte, 8, false},
      {"Tab", kPlain, KeyAction::kNone, 0, true},  // moves the focus, also with Shift
      {"ArrowUp", kPlain, KeyAction::kExtended, 0x48, false},
      {"ArrowLeft", kPlain, KeyAction::kExtended, 0x4B, false},
      {"PageDown", kPlain, KeyAction::kExtended, 0x51, false},
      {"Delete", kPlain, KeyAction::kExtended, 0x53, false},
      {"F1", kPlain, KeyAction::kExtended, 0x3B, false},
      {"F10", kPlain, KeyAction::kExtended, 0x44, false},
      {"F5", kPlain, KeyAction::kExtended, 0x3F, true},  // still reloads the page
      {"F11", kPlain, KeyAction::kExtended, 0x85, true},
      {"F12", kPlain, KeyAction::kExtended, 0x86, true},
      {"Enter", kAlt, KeyAction::kToggleFullscreen, 0, false},
  };
  for (const Case& c : cases) {
    web::BrowserKey key = TranslateKeyDown(c.key, c.modifiers);
    EXPECT_EQ(key.action.kind, c.kind) << c.key;
    EXPECT_EQ(key.action.code, c.code) << c.key;
    EXPECT_EQ(key.browserKeeps, c.browserKeeps) << c.key;
  }
}

TEST(WebKeyTranslation, TheBrowsersShortcutsAndNonAsciiTypeNothing) {
  // Names longer than one character must match as a whole: F13 must not type an F, nor Dead a D.
  const Case cases[] = {
      {"l", kCtrl, KeyAction::kNone, 0, true},
      {"r", kCtrl, KeyAction::kNone, 0, true},
      {"ArrowLeft", kAlt, KeyAction::kNone, 0, true},
      {"d", kAlt, KeyAction::kNone, 0, true},
      {"c", kMeta, KeyAction::kNone, 0, true},
      {"Enter", kCtrl, KeyAction::kNone, 0, true},
      {"Shift", kPlain, KeyAction::kNone, 0, true},
      {"Dead", kPlain, KeyAction::kNone, 0, true},
      {"Process", kPlain, KeyAction::kNone, 0, true},
      {"\xC3\xA9", kPlain, KeyAction::kNone, 0, true},
      {"", kPlain, KeyAction::kNone, 0, true},
      {"F13", kPlain, KeyAction::kNone, 0, true},
  };
  for (const Case& c : cases) {
    web::BrowserKey key = TranslateKeyDown(c.key, c.modifiers);
    EXPECT_EQ(key.action.kind, c.kind) << c.key;
    EXPECT_EQ(key.browserKeeps, c.browserKeeps) << c.key;
  }
}

}  // namespace
