#include "tests/support/headless_test.h"

#include "game/control/fresh_load.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/testing.h"

void HeadlessTest::SetUp() {
  platform::SetMachine(&machine);
  ResetToLoad();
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
