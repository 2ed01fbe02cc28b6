// Placeholder: replaced by the real console layer.
#include "game/platform/console.h"

#include <deque>

#include "game/platform/machine.h"

namespace crt {
namespace {
std::deque<std::uint8_t> keys;
TextCell blank{' ', 7};
unsigned speaker = 0;
}  // namespace
bool KeyPressed() {
  if (keys.empty()) platform::CurrentMachine().Idle();
  return !keys.empty();
}
char ReadKey() {
  while (!KeyPressed()) {
  }
  char c = static_cast<char>(keys.front());
  keys.pop_front();
  return c;
}
void Delay(unsigned ms) { platform::CurrentMachine().Sleep(ms); }
void Sound(unsigned hz) {
  if (hz <= 18 || hz == speaker) return;
  speaker = hz;
  platform::CurrentMachine().SpeakerChanged(hz);
}
void NoSound() {
  if (speaker == 0) return;
  speaker = 0;
  platform::CurrentMachine().SpeakerChanged(0);
}
void Window(int, int, int, int) {}
void TextColor(int) {}
void TextBackground(int) {}
void ClrScr() {}
void GotoXY(int, int) {}
void Write(std::string_view) {}
void WriteLn(std::string_view) {}
const TextCell& TextAt(int, int) { return blank; }
int WhereX() { return 1; }
int WhereY() { return 1; }
int CurrentTextAttr() { return 7; }
std::uint64_t TextScreenVersion() { return 0; }
void PushKey(std::uint8_t byte) { keys.push_back(byte); }
void PushExtendedKey(std::uint8_t scanCode) {
  keys.push_back(0);
  keys.push_back(scanCode);
}
void ClearKeyboardBuffer() { keys.clear(); }
unsigned SpeakerFrequency() { return speaker; }
void ResetConsole() {
  keys.clear();
  speaker = 0;
}
}  // namespace crt
