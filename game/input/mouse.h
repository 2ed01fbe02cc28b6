// The game's link to the mouse driver: detection, the event latch, guarded show and hide.
#pragma once

#include <cstdint>

// The latest button event; the event handler overwrites it whole, consumers clear the mask.
struct MouseEventLatch {
  std::int16_t conditionMask;  // 0: nothing pending; 2 left pressed; 16 right released
  std::int16_t buttonState;
  std::int16_t x;
  std::int16_t y;
};

extern volatile MouseEventLatch mouseLatch;
extern bool mousePresent;
extern std::int16_t pointerState;  // -1 hidden, 0 shown: what the driver was last asked

// Events the handler is installed for: left button pressed, right button released.
constexpr std::uint16_t kMouseEventMask = 0x0012;

// The interface layer over the driver.
struct MouseResetResult {
  bool present;
  std::int16_t buttons;
};
// Resets the driver (INT 33h function 0000h) and reports whether one answered.
MouseResetResult ResetAndDetectMouse();
// Reaches the driver only when the pointer is not already in the asked-for state.
void ShowHidePointer(bool show);
void MouseEventHandler(std::int16_t ax, std::int16_t bx, std::int16_t cx, std::int16_t dx);

// The game layer.
void MouseStartup();
void ShowMousePointer();
void HideMousePointer();
void MouseShutdown();
