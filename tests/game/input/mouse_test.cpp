/*
 * Checks the layer between the mouse driver and the game: start-up installs a handler, the handler
 * fills the one-entry mouseLatch, and pointerState mirrors whether the pointer is shown (0) or
 * hidden (-1). The tests count driver calls to see when that mirror keeps a request from going
 * through. MouseStartup has to run first, and a missing driver must be set up before it.
 */
#include "game/input/mouse.h"

#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/headless_test.h"

namespace {

class MouseTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    InitGraphics();
  }
};

TEST_F(MouseTest, StartupFindsTheDriverAndInstallsTheHandlerForLeftPressAndRightRelease) {
  mouseLatch.conditionMask = 2;
  MouseStartup();
  EXPECT_TRUE(mousePresent);
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_TRUE(mousedrv::HandlerInstalled());
  // 0x0012 is 2 for a left press plus 16 for a right release.
  EXPECT_EQ(mousedrv::EventMask(), 0x0012);
  EXPECT_EQ(pointerState, -1);
  EXPECT_EQ(machine.NowMs(), 0u);
}

TEST_F(MouseTest, RepeatedShowOrHideNeverReachesTheDriver) {
  MouseStartup();
  // Counted after start-up, so the calls made there do not matter. The driver keeps a counter of
  // its own: two hides passed on would need two shows to undo. Each repeated pair below may
  // therefore cost at most one call.
  const int before = mousedrv::DriverCalls();
  HideMousePointer();  // already hidden after the reset
  HideMousePointer();
  EXPECT_EQ(mousedrv::DriverCalls(), before);
  ShowMousePointer();
  ShowMousePointer();
  EXPECT_EQ(mousedrv::DriverCalls(), before + 1);
  EXPECT_TRUE(mousedrv::PointerVisible());
  HideMousePointer();
  HideMousePointer();
  EXPECT_EQ(mousedrv::DriverCalls(), before + 2);
  EXPECT_FALSE(mousedrv::PointerVisible());
  ShowMousePointer();
  EXPECT_TRUE(mousedrv::PointerVisible());  // the driver's counter never went below hidden
  EXPECT_EQ(pointerState, 0);
}

TEST_F(MouseTest, TheHandlerStoresTheLatestEventWhole) {
  MouseStartup();
  mousedrv::DeliverEvent(mousedrv::kLeftPressed, 1, 100, 200);
  EXPECT_EQ(mouseLatch.conditionMask, 2);
  EXPECT_EQ(mouseLatch.buttonState, 1);
  EXPECT_EQ(mouseLatch.x, 100);
  EXPECT_EQ(mouseLatch.y, 200);
  mousedrv::DeliverEvent(mousedrv::kRightReleased, 0, 300, 50);  // the left click is lost
  EXPECT_EQ(mouseLatch.conditionMask, 16);
  EXPECT_EQ(mouseLatch.buttonState, 0);
  EXPECT_EQ(mouseLatch.x, 300);
  EXPECT_EQ(mouseLatch.y, 50);
  // Mask 4 is not in the installed 0x0012, so the handler is not called and the latch keeps the
  // right release.
  mousedrv::DeliverEvent(4, 0, 1, 1);  // left release: not an event the game asked for
  EXPECT_EQ(mouseLatch.conditionMask, 16);
  EXPECT_EQ(mouseLatch.x, 300);
}

TEST_F(MouseTest, WithoutADriverTheGameSaysSoForThreeSecondsAndPointerCallsDoNothing) {
  machine.SetMousePresent(false);
  MouseStartup();
  EXPECT_FALSE(mousePresent);
  EXPECT_EQ(machine.NowMs(), 3000u);
  int lit = 0;
  // Covers 22 characters of 8 pixels from column 1, one text row high.
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 1 + 22 * 8; ++x) lit += bgi::GetPixel(x, y) == bgi::White;
  EXPECT_GT(lit, 60);
  EXPECT_EQ(bgi::GetPixel(0, 0), bgi::Black);  // written at (1, 1)
  const int before = mousedrv::DriverCalls();
  ShowMousePointer();
  HideMousePointer();
  ShowMousePointer();
  MouseShutdown();
  EXPECT_EQ(mousedrv::DriverCalls(), before);
  EXPECT_FALSE(mousedrv::PointerVisible());
  // No handler was installed, so the event goes nowhere.
  mousedrv::DeliverEvent(mousedrv::kLeftPressed, 1, 10, 10);
  EXPECT_EQ(mouseLatch.conditionMask, 0);
}

TEST_F(MouseTest, ShutdownResetsTheDriver) {
  MouseStartup();
  ShowMousePointer();
  MouseShutdown();
  EXPECT_FALSE(mousedrv::HandlerInstalled());
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_EQ(pointerState, -1);
}

}  // namespace
