// The game's link to the mouse driver: detection, the event latch, guarded show and hide.
#pragma once

#include <cstdint>

struct MouseEventLatch {
  std::int16_t conditionMask;
  std::int16_t buttonState;
  std::int16_t x;
  std::int16_t y;
};

extern volatile MouseEventLatch mouseLatch;
extern bool mousePresent;
extern std::int16_t pointerState;  // -1 hidden, 0 shown

void MouseStartup();
void ShowMousePointer();
void HideMousePointer();
void MouseShutdown();
