#include "game/control/shutdown.h"

#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"

namespace {

constexpr std::uint16_t kCursorNormal = 0x0607;  // scan lines 6 to 7
constexpr std::uint16_t kCursorNone = 0x0D00;    // first line after the last: nothing shown

}  // namespace

void SetTextCursor(bool visible) { dos::SetCursorShape(visible ? kCursorNormal : kCursorNone); }

void ShutdownSequence() {
  if (mousePresent) MouseShutdown();
  HideMousePointer();
  bgi::CloseGraph();
  bgi::RestoreCrtMode();
  SetTextCursor(true);
  dos::PortWrite(kColourSelectPort, 0);
  crt::Window(1, 1, 80, 25);
  crt::TextColor(bgi::White);
  crt::TextBackground(bgi::Black);
  crt::ClrScr();
  crt::GotoXY(1, 25);
  dos::Halt(0);
}

void OutOfMemoryStop() {
  // In the colour and style in force, whatever was being drawn.
  bgi::OutTextXY(1, 1, "Error: Not Enough Memory!!!");
  crt::Delay(5000);
  ShutdownSequence();
}
