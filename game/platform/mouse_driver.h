// The mouse driver (the services of INT 33h functions 0000h, 0001h, 0002h and 000Ch).
#pragma once

#include <cstdint>

namespace mousedrv {

// Called with AX = condition bits, BX = button state, CX = x, DX = y.
using EventHandler = void (*)(std::int16_t ax, std::int16_t bx, std::int16_t cx, std::int16_t dx);

struct ResetResult {
  std::int16_t ax;  // 0 when no driver answers
  std::int16_t bx;  // number of buttons
};

ResetResult Reset();  // pointer hidden, handler removed
void ShowPointer();   // the driver's own show/hide counter, as a real driver keeps it
void HidePointer();
void SetEventHandler(std::uint16_t mask, EventHandler handler);

constexpr std::uint16_t kLeftPressed = 2;
constexpr std::uint16_t kRightReleased = 16;

// Backends deliver events through machine.h.

bool PointerVisible();

}  // namespace mousedrv
