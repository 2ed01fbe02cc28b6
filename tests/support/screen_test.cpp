/*
 * Checks the wording of a failed screen comparison. A snapshot matches a second one until two
 * pixels are set; then both are named in row order, (7, 3) before (600, 400), each with its old
 * and new colour number.
 */
#include "tests/support/screen.h"

#include <string>

#include "tests/support/headless_test.h"

namespace {

class ScreenCompareTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
  }
};

TEST_F(ScreenCompareTest, AFailureNamesTheFirstDifferingPixelsWithTheirColours) {
  const auto before = screen_test::Screen();
  EXPECT_TRUE(screen_test::SameScreen(before, screen_test::Screen()));
  bgi::PutPixel(7, 3, bgi::Yellow);
  bgi::PutPixel(600, 400, bgi::Red);
  const ::testing::AssertionResult result = screen_test::SameScreen(before, screen_test::Screen());
  ASSERT_FALSE(result);
  EXPECT_EQ(
      std::string(result.message()),
      "2 pixels differ; the first (x, y: expected -> actual): (7, 3: 0 -> 14) (600, 400: 0 -> 4)");
}

}  // namespace
