#include "game/input/mouse.h"

volatile MouseEventLatch mouseLatch{};
bool mousePresent = false;
std::int16_t pointerState = -1;

void MouseStartup() {}
void ShowMousePointer() {}
void HideMousePointer() {}
void MouseShutdown() {}
