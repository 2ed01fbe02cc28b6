// The DOS-style console: the keyboard buffer, delay, the PC speaker and the 80 x 25 text
// screen with its window.
#include "game/platform/console.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>

#include "game/platform/machine.h"
#include "game/platform/testing.h"

namespace crt {
namespace {

constexpr std::uint8_t kInitialAttr = 0x07;  // light grey on black
// Tones at or below this are ignored, as the speaker's timer cannot produce them.
constexpr unsigned kLowestTone = 18;

// The BIOS buffer holds one word per key: the character, or 0 and the scan code of an
// extended key. ReadKey hands out an extended key's scan code on the call after its 0.
struct Key {
  std::uint8_t byte;
  bool extended;
};
std::deque<Key> keys;
std::optional<std::uint8_t> pendingScanCode;
unsigned speaker = 0;

bool KeysWaiting() { return pendingScanCode.has_value() || !keys.empty(); }

// A backend's own keys, taken before the buffer (speech's repeat key).
KeyTap keyTap = nullptr;

void Push(Key key) {
  // A key that finds the buffer full is lost, as on the PC.
  if (keys.size() >= kKeyboardBufferKeys) return;
  keys.push_back(key);
}

struct Screen {
  std::array<TextCell, kTextColumns * kTextRows> cells;
  // The window, 1-based and inclusive, and the cursor in screen coordinates (0-based).
  int left = 1, top = 1, right = kTextColumns, bottom = kTextRows;
  int col = 0, row = 0;
  std::uint8_t attr = kInitialAttr;
  std::uint64_t version = 0;
};
Screen screen;

TextCell& Cell(int col, int row) {
  return screen.cells[static_cast<std::size_t>(row) * kTextColumns + col];
}

void ClearScreen() {
  screen.cells.fill(TextCell{' ', kInitialAttr});
  ++screen.version;
}

// Moves the window's lines up by one and blanks its last line in the current attribute.
void ScrollUp() {
  for (int row = screen.top - 1; row < screen.bottom - 1; ++row) {
    for (int col = screen.left - 1; col < screen.right; ++col) Cell(col, row) = Cell(col, row + 1);
  }
  for (int col = screen.left - 1; col < screen.right; ++col) {
    Cell(col, screen.bottom - 1) = TextCell{' ', screen.attr};
  }
}

void NewLine() {
  if (screen.row + 1 < screen.bottom) {
    ++screen.row;
  } else {
    ScrollUp();
  }
}

void PutChar(char ch) {
  switch (ch) {
    case '\r':
      screen.col = screen.left - 1;
      return;
    case '\n':
      NewLine();
      return;
    case '\b':
      if (screen.col > screen.left - 1) --screen.col;
      return;
    case '\a':
      return;  // the bell rings nothing here
    default:
      break;
  }
  Cell(screen.col, screen.row) = TextCell{ch, screen.attr};
  if (++screen.col >= screen.right) {
    screen.col = screen.left - 1;
    NewLine();
  }
}

}  // namespace

bool KeyPressed() {
  if (KeysWaiting()) return true;
  platform::CurrentMachine().Idle();
  return KeysWaiting();
}

char ReadKey() {
  while (!KeyPressed()) {
  }
  if (pendingScanCode) {
    char scanCode = static_cast<char>(*pendingScanCode);
    pendingScanCode.reset();
    return scanCode;
  }
  Key key = keys.front();
  keys.pop_front();
  if (!key.extended) return static_cast<char>(key.byte);
  pendingScanCode = key.byte;
  return 0;
}

bool SkipExtendedKeyRest(char key) {
  if (key != 0 || !KeyPressed()) return false;
  ReadKey();
  return true;
}

void Delay(unsigned ms) { platform::CurrentMachine().Sleep(ms); }
void DelayBeforeLook(unsigned ms) { platform::CurrentMachine().SleepBeforeLook(ms); }

void Sound(unsigned hz) {
  if (hz <= kLowestTone || hz == speaker) return;
  speaker = hz;
  platform::CurrentMachine().SpeakerChanged(hz);
}

void NoSound() {
  if (speaker == 0) return;
  speaker = 0;
  platform::CurrentMachine().SpeakerChanged(0);
}

void Window(int x1, int y1, int x2, int y2) {
  // A window that does not fit the screen is ignored, as on DOS.
  if (x1 < 1 || y1 < 1 || x2 > kTextColumns || y2 > kTextRows || x1 > x2 || y1 > y2) return;
  screen.left = x1, screen.top = y1, screen.right = x2, screen.bottom = y2;
  screen.col = x1 - 1, screen.row = y1 - 1;
  ++screen.version;
}

void TextColor(int colour) {
  screen.attr = static_cast<std::uint8_t>((screen.attr & 0x70) | (colour & 0x8F));
}

void TextBackground(int colour) {
  screen.attr = static_cast<std::uint8_t>((screen.attr & 0x8F) | ((colour & 7) << 4));
}

void ClrScr() {
  for (int row = screen.top - 1; row < screen.bottom; ++row) {
    for (int col = screen.left - 1; col < screen.right; ++col) {
      Cell(col, row) = TextCell{' ', screen.attr};
    }
  }
  screen.col = screen.left - 1, screen.row = screen.top - 1;
  ++screen.version;
}

void GotoXY(int x, int y) {
  // A position outside the window is ignored.
  if (x < 1 || y < 1 || x > screen.right - screen.left + 1 || y > screen.bottom - screen.top + 1) {
    return;
  }
  screen.col = screen.left - 1 + x - 1;
  screen.row = screen.top - 1 + y - 1;
  ++screen.version;
}

void Write(std::string_view text) {
  for (char ch : text) PutChar(ch);
  ++screen.version;
}

void WriteLn(std::string_view text) {
  Write(text);
  PutChar('\r');
  PutChar('\n');
  ++screen.version;
}

const TextCell& TextAt(int column, int row) {
  static const TextCell outside{' ', kInitialAttr};
  if (column < 1 || row < 1 || column > kTextColumns || row > kTextRows) return outside;
  return Cell(column - 1, row - 1);
}

int WhereX() { return screen.col - (screen.left - 1) + 1; }
int WhereY() { return screen.row - (screen.top - 1) + 1; }
int CurrentTextAttr() { return screen.attr; }
std::uint64_t TextScreenVersion() { return screen.version; }

void PushKey(std::uint8_t byte) {
  if (!keyTap || !keyTap(byte, false)) Push({byte, false});
}
void PushExtendedKey(std::uint8_t scanCode) {
  if (!keyTap || !keyTap(scanCode, true)) Push({scanCode, true});
}
void SetKeyTap(KeyTap tap) { keyTap = tap; }

bool KeyWaiting() { return KeysWaiting(); }

void ClearKeyboardBuffer() {
  keys.clear();
  pendingScanCode.reset();
}
unsigned SpeakerFrequency() { return speaker; }

void ResetConsole() {
  ClearKeyboardBuffer();
  speaker = 0;
  std::uint64_t version = screen.version;
  screen = Screen{};
  ClearScreen();
  screen.version = version + 1;
}

}  // namespace crt
