#include "tests/support/headless_test.h"

#include "game/control/game_record.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/mouse_driver.h"

void HeadlessTest::SetUp() {
  platform::SetMachine(&machine);
  bgi::ResetGraphics();  // no screen or failing registration carries over
  crt::ResetConsole();
  dos::ResetDos();
  mousedrv::ResetMouseDriver();
  game = GameRecord{};
  mouseLatch.conditionMask = 0;
  mouseLatch.buttonState = 0;
  mouseLatch.x = 0;
  mouseLatch.y = 0;
  mousePresent = false;
  pointerState = -1;
  platform::TakeCloseRequest();  // a request left by an earlier test
}

void HeadlessTest::TearDown() {
  // A program ended inside a window still holds the window's block; the machine gives
  // the heap back as DOS does when a program ends.
  dos::ResetDos();
  platform::TakeCloseRequest();
  platform::SetMachine(nullptr);
}

void HeadlessTest::InitGraphics() {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
}
