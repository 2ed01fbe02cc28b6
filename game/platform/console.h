// DOS-style console services: keyboard buffer, delay, PC speaker and the 80 x 25 text screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace crt {

bool KeyPressed();  // true when a key waits; when none does, the machine gets an idle turn
char ReadKey();     // waits for a key; an extended key gives 0, then its scan code
// After a ReadKey that gave k: when k is the 0 of an extended key, reads its second byte and
// throws it away, and says so (extended keys carry no command).
bool SkipExtendedKeyRest(char k);
void Delay(unsigned ms);
// Delay in a loop that only looks for input: the machine may sleep on until input comes.
void DelayBeforeLook(unsigned ms);
void Sound(unsigned hz);  // 18 Hz or less leaves the speaker as it was
void NoSound();

void Window(int x1, int y1, int x2, int y2);
void TextColor(int colour);
void TextBackground(int colour);
void ClrScr();
void GotoXY(int x, int y);
void Write(std::string_view text);
void WriteLn(std::string_view text = {});

// Inspection of the text screen (for backends and tests).
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
struct TextCell {
  char ch;
  std::uint8_t attr;  // background << 4 | foreground
};
const TextCell& TextAt(int column, int row);  // 1-based, like GotoXY
int WhereX();
int WhereY();

// For the wait policy and the tests: the buffer and the speaker as they stand, without
// giving the machine a turn. A backend fills the buffer through machine.h.
bool KeyWaiting();  // as KeyPressed, but without giving the machine a turn
void ClearKeyboardBuffer();
unsigned SpeakerFrequency();  // 0 when silent
// Sees every key before the buffer does (a byte, or the scan code of an extended key); a key
// it returns true for is the backend's own and never reaches the game. nullptr: none.
using KeyTap = bool (*)(std::uint8_t code, bool extended);
void SetKeyTap(KeyTap tap);

}  // namespace crt
