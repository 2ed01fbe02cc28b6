/*
 * Brings the game to the state in which a window can open over the table: hang limit first, then
 * graphics, start-up, mouse, table and message line.
 */
#include "tests/support/table_window_test.h"

#include "game/control/program.h"
#include "game/display/layout.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/graphics.h"
#include "tests/support/screen.h"

void TableWindowTest::SetUp() {
  HeadlessTest::SetUp();
  machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
  InitGraphics();
  StartupInitialisation();
  MouseStartup();
  DrawTable();
  ShowMessage(17);
}

std::vector<std::uint8_t> TableWindowTest::Screen() { return screen_test::Screen(); }
