/*
 * Checks the simulated mouse driver behind the mousedrv functions, which keep one shared state and
 * pass pointer visibility on to the headless machine. Events given to DeliverEvent are filtered by
 * the installed mask and reach Record, which collects them in calls for comparison. A reset drops
 * the handler and hides the pointer, so the tests reset first and install or show afterwards.
 */
#include "game/platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_test.h"

namespace {

struct Call {
  std::int16_t ax, bx, cx, dx;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
void Record(std::int16_t ax, std::int16_t bx, std::int16_t cx, std::int16_t dx) {
  calls.push_back({ax, bx, cx, dx});
}

class MouseDriverTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The vector is global and outlives the fixture, so events of an earlier test would otherwise
    // be counted here.
    calls.clear();
  }
};

TEST_F(MouseDriverTest, ResetAnswersWhenADriverIsPresent) {
  machine.SetMousePresent(true);
  auto result = mousedrv::Reset();
  EXPECT_EQ(static_cast<std::uint16_t>(result.ax), 0xFFFF);
  EXPECT_EQ(result.bx, 2);
  EXPECT_FALSE(mousedrv::PointerVisible());
}

TEST_F(MouseDriverTest, WithoutADriverNothingAnswers) {
  machine.SetMousePresent(false);
  EXPECT_EQ(mousedrv::Reset().ax, 0);
  mousedrv::SetEventHandler(0x12, Record);
  EXPECT_FALSE(mousedrv::HandlerInstalled());
  // Event 2 is in mask 0x12, so an empty list shows that the handler was not kept.
  mousedrv::DeliverEvent(2, 1, 10, 10);
  mousedrv::ShowPointer();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_FALSE(machine.PointerVisible());
  // Calls made without a driver are not counted.
  EXPECT_EQ(mousedrv::DriverCalls(), 0);
}

TEST_F(MouseDriverTest, TheDriverCountsShowsAndHidesLikeARealOne) {
  mousedrv::Reset();
  mousedrv::ShowPointer();
  EXPECT_TRUE(mousedrv::PointerVisible());
  EXPECT_TRUE(machine.PointerVisible());
  mousedrv::ShowPointer();  // the counter stays at the shown level
  mousedrv::HidePointer();
  EXPECT_FALSE(machine.PointerVisible());
  mousedrv::HidePointer();
  mousedrv::ShowPointer();  // one hide too many is still outstanding
  EXPECT_FALSE(mousedrv::PointerVisible());
  mousedrv::ShowPointer();
  EXPECT_TRUE(mousedrv::PointerVisible());
  EXPECT_TRUE(machine.PointerVisible());
  // Four shows and two hides since the reset, including the show that changed nothing. With 0 as
  // shown, the level went from -1 to 0, 0, -1, -2, -1, 0.
  EXPECT_EQ(mousedrv::DriverCalls(), 6);
  mousedrv::Reset();  // a reset hides the pointer and tells the machine
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_FALSE(machine.PointerVisible());
}

TEST_F(MouseDriverTest, OnlyEventsInTheMaskReachTheHandler) {
  mousedrv::Reset();
  mousedrv::SetEventHandler(0x12, Record);
  EXPECT_TRUE(mousedrv::HandlerInstalled());
  EXPECT_EQ(mousedrv::EventMask(), 0x12);
  mousedrv::DeliverEvent(mousedrv::kLeftPressed, 1, 100, 200);
  mousedrv::DeliverEvent(4, 0, 1, 1);           // left released
  mousedrv::DeliverEvent(8, 2, 1, 1);           // right pressed
  mousedrv::DeliverEvent(1 | 16, 0, 639, 479);  // moved and right released together
  // The mask 0x12 is 2 + 16, so 4 and 8 are dropped. The handler gets just the bits in the mask:
  // 17 arrives as 16.
  const std::vector<Call> expected = {{2, 1, 100, 200}, {16, 0, 639, 479}};
  EXPECT_EQ(calls, expected);
  mousedrv::Reset();  // the handler goes with a reset
  EXPECT_FALSE(mousedrv::HandlerInstalled());
  mousedrv::DeliverEvent(2, 1, 5, 5);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MouseDriverTest, ResetMouseDriverPutsEverythingBackAsAtLoad) {
  mousedrv::Reset();
  mousedrv::SetEventHandler(0x12, Record);
  mousedrv::ShowPointer();
  mousedrv::ResetMouseDriver();
  EXPECT_FALSE(mousedrv::HandlerInstalled());
  EXPECT_FALSE(mousedrv::PointerVisible());
  EXPECT_EQ(mousedrv::DriverCalls(), 0);
  EXPECT_EQ(mousedrv::EventMask(), 0);
}

}  // namespace
