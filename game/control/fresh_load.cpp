#include "game/control/fresh_load.h"

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/machine.h"
#include "game/platform/testing.h"

void ResetToLoad() {
  bgi::ResetGraphics();  // no screen or failing registration carries over
  crt::ResetConsole();
  // An earlier run that ended inside a window still holds the window's block: DOS gives
  // the heap back when a program ends.
  dos::ResetDos();
  mousedrv::ResetMouseDriver();
  game = GameRecord{};
  mouseLatch.conditionMask = 0;
  mouseLatch.buttonState = 0;
  mouseLatch.x = 0;
  mouseLatch.y = 0;
  mousePresent = false;
  pointerState = -1;
  lastMessage = 0;
  // What the table's fields and badges show, for the table in words.
  ForgetShownBadges();
  ForgetShownTotals();
  platform::TakeCloseRequest();  // a request left by an earlier run
}
