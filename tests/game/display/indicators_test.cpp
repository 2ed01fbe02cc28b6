/*
 * Compares the score, wager and sound fields pixel by pixel with pictures drawn straight from bgi
 * calls. The fixture opens graphics and places the buttons before a test starts. Expected() paints
 * a field, takes a snapshot and puts the old pixels back, but leaves its own fill style and white
 * drawing colour set, so a test that checks colours has to set them after calling it. The score
 * text is built with FormatAmount, which has its own test without a screen.
 */
#include "game/display/indicators.h"

#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/display/layout.h"
#include "game/platform/graphics.h"
#include "tests/game/display/table_test_helpers.h"
#include "tests/support/headless_test.h"

namespace {

using table_test::Screen;

class IndicatorsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    SetButtonPositions();
  }
  // What a field must look like: its erase bar, then the text drawn straight at its place.
  static std::vector<std::uint8_t> Expected(int x1, int y1, int x2, int y2, int bar, int x, int y,
                                            const char* text) {
    const auto saved = Screen();
    bgi::SetFillStyle(bgi::SolidFill, bar);
    bgi::Bar(x1, y1, x2, y2);
    bgi::SetColor(bgi::White);
    bgi::OutTextXY(x, y, text);
    auto expected = Screen();
    // Put the screen back as it was.
    for (int i = 0; i < bgi::kScreenWidth * bgi::kScreenHeight; ++i) {
      bgi::PutPixel(i % bgi::kScreenWidth, i / bgi::kScreenWidth, saved[i]);
    }
    return expected;
  }
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, while -0.4 becomes a plain 0 with
// no minus sign. The width is a minimum: 12345 in width 4 keeps all five digits.
TEST(FormatAmount, RoundsAndRightAlignsInItsWidth) {
  struct Case {
    double value;
    int width;
    const char* text;
  } cases[] = {
      {0, 7, "      0"},
      {-25, 7, "    -25"},
      {9990, 4, "9990"},
      {10, 4, "  10"},
      {12345, 4, "12345"},
      {2.5, 4, "   3"},
      {-2.5, 4, "  -3"},
      {17.4, 4, "  17"},
      {-0.4, 4, "   0"},
      {1234567, 7, "1234567"},
      {-123456789, 7, "-123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatAmount(c.value, c.width), c.text) << c.value;
}

TEST_F(IndicatorsTest, ScoreFieldShowsTheScoreInWidthSeven) {
  for (double score : {0.0, -25.0, 1500.0}) {
    game.score = score;
    const std::string text = "Score:" + FormatAmount(score, 7);
    // Six characters of label and seven of amount, at eight pixels each, take 104 pixels, which
    // fits the 107 pixels of the bar from 432 to 538.
    const auto expected = Expected(432, 73, 538, 79, bgi::DarkGray, 432, 73, text.c_str());
    bgi::SetColor(bgi::Red);
    bgi::SetBkColor(bgi::Blue);
    ShowScore();
    EXPECT_TRUE(screen_test::SameScreen(expected, Screen())) << score;
    EXPECT_EQ(bgi::GetColor(), bgi::Red);
    EXPECT_EQ(bgi::GetBkColor(), bgi::Blue);
  }
}

TEST_F(IndicatorsTest, WagerBoxHasItsSmallLabelABlueBarAndTheValue) {
  bgi::SetColor(bgi::Green);
  bgi::SetBkColor(bgi::Cyan);
  ShowWager(10);
  const auto shown = Screen();
  EXPECT_EQ(bgi::GetColor(), bgi::Green);
  EXPECT_EQ(bgi::GetBkColor(), bgi::Cyan);
  bgi::TextSettings settings;
  bgi::GetTextSettings(settings);
  EXPECT_EQ(settings.font, bgi::DefaultFont);
  EXPECT_EQ(settings.charSize, 1);

  // Built again by hand from the box's coordinates.
  InitGraphics();
  bgi::SetColor(bgi::Black);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::OutTextXY(455, 165, "WAGER");
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetFillStyle(bgi::SolidFill, bgi::Blue);
  bgi::Bar(452, 176, 484, 186);
  bgi::SetColor(bgi::White);
  // Width 4 pads 10 with two blanks; the 32 pixels of text run from 453 to 484, right up to the
  // bar's edge.
  bgi::OutTextXY(453, 178, "  10");
  EXPECT_TRUE(screen_test::SameScreen(shown, Screen()));
}

TEST_F(IndicatorsTest, ANewWagerLeavesNoTraceOfTheOldOne) {
  ShowWager(10);
  const auto ten = Screen();
  // 9990 fills all four places, including the two that are blank for 10, so its digits must be
  // erased there. The unequal check shows that the screen did change in between.
  ShowWager(9990);
  EXPECT_FALSE(screen_test::SameScreen(ten, Screen()));
  ShowWager(10);
  EXPECT_TRUE(screen_test::SameScreen(ten, Screen()));
}

TEST_F(IndicatorsTest, SoundIndicatorTogglesWithoutTraceAndLeavesWhite) {
  const auto on = Expected(27, 28, 129, 34, bgi::DarkGray, 27, 28, "Sound: ON ");
  const auto off = Expected(27, 28, 129, 34, bgi::DarkGray, 27, 28, "Sound: OFF");
  game.soundSwitch = true;
  // Set after Expected(), which leaves white behind, so the white found below comes from
  // ShowSoundIndicator.
  bgi::SetColor(bgi::Red);
  ShowSoundIndicator();
  EXPECT_TRUE(screen_test::SameScreen(on, Screen()));
  EXPECT_EQ(bgi::GetColor(), bgi::White);
  game.soundSwitch = false;
  ShowSoundIndicator();
  EXPECT_TRUE(screen_test::SameScreen(off, Screen()));
  game.soundSwitch = true;
  ShowSoundIndicator();
  EXPECT_TRUE(screen_test::SameScreen(on, Screen()));
}

}  // namespace
