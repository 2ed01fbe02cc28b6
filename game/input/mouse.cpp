/*
 * Passes button events from the driver's handler to polling code through a latch that holds one
 * event, and tracks whether the pointer is shown. MouseStartup has to find a mouse first, since
 * showing, hiding and shutting down do nothing until then.
 */
#include "game/input/mouse.h"

#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"

volatile MouseEventLatch mouseLatch{};
bool mousePresent = false;
std::int16_t pointerState = -1;

MouseResetResult ResetAndDetectMouse() {
  mousedrv::ResetResult reply = mousedrv::Reset();
  // A reset leaves the driver's pointer hidden and removes any handler.
  pointerState = -1;
  return {reply.ax != 0, reply.bx};
}

// The driver counts hides, so a second hide would need a second show; pointerState keeps the calls
// paired.
void ShowHidePointer(bool show) {
  if (show) {
    if (pointerState != 0) {
      mousedrv::ShowPointer();
      pointerState = 0;
    }
  } else if (pointerState != -1) {
    mousedrv::HidePointer();
    pointerState = -1;
  }
}

void MouseEventHandler(std::int16_t ax, std::int16_t bx, std::int16_t cx, std::int16_t dx) {
  // A left press (2) followed by a right release (16) before the next poll leaves only 16, and
  // MousePoll then finds no click.
  mouseLatch.conditionMask = ax;
  mouseLatch.buttonState = bx;
  mouseLatch.x = cx;
  mouseLatch.y = dx;
}

void MouseStartup() {
  mouseLatch.conditionMask = 0;
  mousePresent = false;
  if (ResetAndDetectMouse().present) {
    mousedrv::SetEventHandler(kMouseEventMask, MouseEventHandler);
    mousePresent = true;
  } else {
    // Nothing is drawn yet: the colour and style are those InitGraph left.
    bgi::OutTextXY(1, 1, "No mouse was found !!!");
    crt::Delay(3000);
  }
}

void ShowMousePointer() {
  if (mousePresent) ShowHidePointer(true);
}

void HideMousePointer() {
  if (mousePresent) ShowHidePointer(false);
}

void MouseShutdown() {
  if (mousePresent) ResetAndDetectMouse();
}
