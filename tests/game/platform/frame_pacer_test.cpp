#include "game/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include "game/platform/graphics.h"
#include "tests/support/headless_test.h"

namespace {

class FramePacerTest : public HeadlessTest {};

// A window shows the frame once when it changes, at most one frame every 16 ms; a window
// that needs drawing again is drawn whatever the frame.
TEST_F(FramePacerTest, PresentsWhatChangedAtMostSixtyTimesASecond) {
  platform::FramePacer pacer;
  EXPECT_TRUE(pacer.Due(0));  // nothing shown yet
  pacer.Presented(bgi::FrameVersion(), 100);
  EXPECT_FALSE(pacer.FrameWanted());
  bgi::Bar(0, 0, 9, 9);
  EXPECT_TRUE(pacer.FrameWanted());
  EXPECT_EQ(pacer.MsUntilAllowed(105), 11u);
  EXPECT_FALSE(pacer.Due(115));
  EXPECT_TRUE(pacer.Due(116));
  pacer.Presented(bgi::FrameVersion(), 116);
  EXPECT_FALSE(pacer.Due(200));
  pacer.WindowStale();
  EXPECT_TRUE(pacer.Due(200));
}

}  // namespace
