/*
 * Draws through the bgi calls into a 640 by 480 frame and reads the pixels back to check the
 * result. The drawing state is shared by the whole program, so fixtures set it up before a test,
 * and a test that needs a second blank screen calls InitGraphics again, which also brings back the
 * standard colour and font. Many checks count the pixels of one colour, first where the shape
 * belongs and then over a larger area, so a stray pixel fails as a missing one does. The last
 * tests follow the record of changed pixels, which TakeChangedRect hands over and empties.
 */
#include "game/platform/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_test.h"

namespace {

class GraphicsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    bgi::SetFailingRegistration("");
    // Reading the result resets it, so the read after this call leaves a test's first GraphResult
    // to report on that test's own calls.
    InitGraphics();
    (void)bgi::GraphResult();
  }
  void TearDown() override {
    bgi::SetFailingRegistration("");
    HeadlessTest::TearDown();
  }
  static int Pixel(int x, int y) { return bgi::GetPixel(x, y); }
  // Returns a copy, one byte per pixel, row after row, with (x, y) at y * 640 + x. It keeps the
  // old picture while later calls draw over the frame.
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* f = bgi::FrameBuffer();
    return {f, f + bgi::kScreenWidth * bgi::kScreenHeight};
  }
  // The number of pixels of colour c inside the rectangle (inclusive corners).
  static int Count(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    // The corners must come in ascending order: with x2 < x1 or y2 < y1 the loops don't run and
    // the count is 0.
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
    return n;
  }
};

// Moves the settings away from their defaults first, so one that InitGraph left alone would show
// up below.
TEST_F(GraphicsTest, InitGraphPutsEverySettingBackAndClearsTheScreen) {
  bgi::SetColor(4);
  bgi::SetBkColor(2);
  bgi::SetFillStyle(bgi::SolidFill, 5);
  bgi::Bar(0, 0, 639, 479);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::MoveTo(100, 100);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  EXPECT_EQ(bgi::GraphResult(), bgi::grOk);
  EXPECT_TRUE(bgi::GraphicsActive());
  EXPECT_EQ(bgi::GetColor(), bgi::White);
  EXPECT_EQ(bgi::GetBkColor(), bgi::Black);
  bgi::TextSettings s;
  bgi::GetTextSettings(s);
  EXPECT_EQ(s.font, bgi::DefaultFont);
  EXPECT_EQ(s.direction, bgi::HorizDir);
  EXPECT_EQ(s.charSize, 1);
  EXPECT_EQ(s.horiz, bgi::LeftText);
  EXPECT_EQ(s.vert, bgi::TopText);
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 480);
  // From the origin to (3, 0) both end points are drawn, which makes 4 pixels. A line from the old
  // point (100, 100) would leave only a part of them.
  bgi::LineTo(3, 0);  // the current point is back at the origin
  EXPECT_EQ(Count(0, 0, 3, 0, bgi::White), 4);
  bgi::Bar(10, 10, 10, 10);  // and the fill is solid white
  EXPECT_EQ(Pixel(10, 10), bgi::White);
}

TEST_F(GraphicsTest, InitGraphRefusesAnotherDriverOrMode) {
  int driver = 3, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  EXPECT_LT(driver, 0);
  EXPECT_EQ(bgi::GraphResult(), bgi::grInvalidDriver);
  // The refused call made driver negative, so it has to be set again; otherwise this would test
  // the driver a second time instead of the mode.
  driver = bgi::VGA, mode = 7;
  bgi::InitGraph(driver, mode, "");
  EXPECT_EQ(bgi::GraphResult(), bgi::grInvalidMode);
}

TEST_F(GraphicsTest, BarFillsBothCornersInAnyOrderWithoutOutline) {
  // The same rectangle given by each of its two diagonals, in both directions.
  const int corners[][4] = {{10, 20, 13, 22}, {13, 22, 10, 20}, {10, 22, 13, 20}, {13, 20, 10, 22}};
  for (const auto& c : corners) {
    InitGraphics();
    bgi::SetColor(bgi::Yellow);  // the drawing colour plays no part
    bgi::SetFillStyle(bgi::SolidFill, bgi::Red);
    bgi::Bar(c[0], c[1], c[2], c[3]);
    // Columns 10 to 13 and rows 20 to 22 make 4 * 3 = 12 pixels. The next count takes in a border
    // one pixel wide to catch red outside, and the last one would notice an outline in yellow.
    EXPECT_EQ(Count(10, 20, 13, 22, bgi::Red), 12) << c[0] << "," << c[1];
    EXPECT_EQ(Count(9, 19, 14, 23, bgi::Red), 12);
    EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 480 - 12);
  }
}

TEST_F(GraphicsTest, BarIsClippedAtEveryEdge) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::Green);
  // Of this bar only columns 0 to 2 and rows 0 to 1 are on the screen, 6 pixels. The next one
  // keeps columns 637 to 639 and rows 478 to 479, 6 more.
  bgi::Bar(-5, -5, 2, 1);
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::Green), 3 * 2);
  bgi::Bar(637, 478, 700, 900);
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::Green), 6 + 3 * 2);
  bgi::Bar(-100, 500, 1000, 600);  // wholly below the screen
  // The distance between these x values doesn't fit in an int, so the corners have to be clipped
  // before a width is computed. The bar ends at row -1 and must draw nothing.
  bgi::Bar(-2147483647, -2147483647, 2147483647, -1);
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::Green), 12);
}

TEST_F(GraphicsTest, EmptyFillUsesTheBackgroundColour) {
  bgi::SetBkColor(bgi::Blue);
  bgi::SetFillStyle(bgi::EmptyFill, bgi::Red);
  bgi::Bar(0, 0, 1, 1);
  EXPECT_EQ(Count(0, 0, 1, 1, bgi::Blue), 4);
}

TEST_F(GraphicsTest, LinesDrawBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  };
  // The last case has a slope of one half: at x = 1 the exact height is 0.5 and at x = 3 it is
  // 1.5, and both round up, to 1 and 2. The order of the listed pixels doesn't matter.
  const Case cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {7, 9, 7, 6, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}},
      {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
  };
  for (const auto& c : cases) {
    InitGraphics();
    bgi::SetColor(bgi::LightCyan);
    bgi::Line(c.x1, c.y1, c.x2, c.y2);
    for (auto [x, y] : c.pixels) EXPECT_EQ(Pixel(x, y), bgi::LightCyan) << x << "," << y;
    // Checking the listed pixels alone would let extra ones pass; the count of the corner around
    // them must match too.
    EXPECT_EQ(Count(0, 0, 20, 20, bgi::LightCyan), static_cast<int>(c.pixels.size()))
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(GraphicsTest, LineToMovesTheCurrentPointAndLineDoesNot) {
  bgi::SetColor(bgi::White);
  bgi::MoveTo(10, 10);
  bgi::Line(0, 0, 3, 0);
  bgi::LineTo(12, 10);  // from (10, 10), not from the end of Line
  EXPECT_EQ(Count(10, 10, 12, 10, bgi::White), 3);
  bgi::LineTo(12, 12);
  EXPECT_EQ(Count(12, 10, 12, 12, bgi::White), 3);
  // A LineTo that started at the end of Line, (3, 0), would cross this area on its way to (12,
  // 10).
  EXPECT_EQ(Count(0, 1, 9, 9, bgi::White), 0);
}

TEST_F(GraphicsTest, AClippedLineShowsExactlyThePixelsOfTheWholeLine) {
  // The same slanted line, once wholly on the screen and once shifted partly off it.
  bgi::SetColor(bgi::White);
  // Runs 337 pixels across and 94 down, as the second line does 300 pixels further left.
  bgi::Line(200, 7, 537, 101);
  const auto whole = Screen();
  InitGraphics();
  bgi::Line(-100, 7, 237, 101);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 340; ++x) {
      // Column x of the shifted line is column x + 300 of the whole one; x stops at 339 so that
      // the sum stays within the row at 639. A line begun afresh at the screen's edge would round
      // differently and put its steps in other columns.
      ASSERT_EQ(Pixel(x, y), whole[y * 640 + x + 300] == 0 ? 0 : bgi::White) << x << "," << y;
    }
  }
  // Far-off end points neither hang nor write outside the screen.
  bgi::Line(-2000000000, 240, 2000000000, 240);
  // The end points are 4000000000 apart, more than a 32-bit int holds, and only 480 pixels of the
  // line are visible.
  bgi::Line(5, -2000000000, 5, 2000000000);
  EXPECT_EQ(Pixel(639, 240), bgi::White);
  EXPECT_EQ(Pixel(5, 479), bgi::White);
}

TEST_F(GraphicsTest, ColoursOutsideTheSixteenAreMasked) {
  // The low four bits are kept: 0x1F gives 15, 0x12 gives 2 and -1 gives 15.
  bgi::SetColor(0x1F);
  EXPECT_EQ(bgi::GetColor(), 15);
  bgi::PutPixel(3, 3, 0x12);
  EXPECT_EQ(Pixel(3, 3), 2);
  bgi::SetFillStyle(bgi::SolidFill, -1);
  bgi::Bar(0, 0, 0, 0);
  EXPECT_EQ(Pixel(0, 0), 15);
  // These two points lie just before the first and just after the last pixel of the frame, where
  // an unchecked index would leave the buffer. Reading off the screen gives 0.
  bgi::PutPixel(-1, 0, 4);
  bgi::PutPixel(640, 479, 4);
  EXPECT_EQ(Pixel(-1, 0), 0);
  EXPECT_EQ(Count(0, 0, 639, 479, 4), 0);
}

TEST_F(GraphicsTest, TextStyleBracketRestoresTheStandardStyle) {
  bgi::TextSettings saved;
  bgi::GetTextSettings(saved);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::TextSettings small;
  bgi::GetTextSettings(small);
  EXPECT_EQ(small.font, bgi::SmallFont);
  EXPECT_EQ(small.direction, bgi::HorizDir);
  EXPECT_EQ(small.charSize, 4);
  bgi::SetTextStyle(saved.font, saved.direction, 1);
  bgi::TextSettings back;
  bgi::GetTextSettings(back);
  EXPECT_EQ(back.font, bgi::DefaultFont);
  EXPECT_EQ(back.charSize, 1);
  EXPECT_EQ(bgi::TextWidth("Players Hand"), 12 * 8);
}

TEST_F(GraphicsTest, AnUnknownFontIsRefused) {
  bgi::SetTextStyle(11, bgi::HorizDir, 1);
  EXPECT_EQ(bgi::GraphResult(), bgi::grInvalidFontNum);
  bgi::TextSettings s;
  bgi::GetTextSettings(s);
  // The refused call leaves the font that was set before it.
  EXPECT_EQ(s.font, bgi::DefaultFont);
}

TEST_F(GraphicsTest, ImageSizeCountsBothCorners) {
  struct Case {
    int x1, y1, x2, y2;
    std::uint32_t bytes;
  };
  // A block has 4 bytes of header, 2 of padding and, for each row, four planes of whole bytes.
  // Nine pixels need 2 bytes per plane, so 6 + 4 * 2 = 14; 10 by 5 pixels take 6 + 4 * 2 * 5 = 46.
  const Case cases[] = {
      {0, 0, 0, 0, 10},
      {0, 0, 7, 0, 10},
      {0, 0, 8, 0, 14},
      {10, 10, 19, 14, 46},
      {19, 14, 10, 10, 46},
      {0, 0, 639, 479, 153606},
      {64, 372, 109, 420, 6 + 4 * 6 * 49},
  };
  for (const auto& c : cases) EXPECT_EQ(bgi::ImageSize(c.x1, c.y1, c.x2, c.y2), c.bytes);
}

TEST_F(GraphicsTest, GetImageWritesTheExactLayout) {
  // Row 0: colours 0..9; row 1: 15, eight pixels of 1, then 8.
  for (int x = 0; x < 10; ++x) bgi::PutPixel(100 + x, 50, x);
  for (int x = 0; x < 10; ++x) bgi::PutPixel(100 + x, 51, x == 0 ? 15 : x == 9 ? 8 : 1);
  ASSERT_EQ(bgi::ImageSize(100, 50, 109, 51), 22u);
  // The filler shows any byte that GetImage fails to write, the padding included.
  std::vector<std::uint8_t> image(22, 0xAA);
  bgi::GetImage(109, 51, 100, 50, image.data());
  // The leftmost pixel is the highest bit of a plane's byte. In row 0 only colours 8 and 9 have
  // the intensity bit, so that plane is 0x00, 0xC0; colours 4 to 7 have the red bit, which gives
  // 0x0F, 0x00.
  const std::vector<std::uint8_t> expected = {
      9,    0,    1,    0,                             // width - 1, height - 1
      0x00, 0xC0, 0x0F, 0x00, 0x33, 0x00, 0x55, 0x40,  // row 0: intensity, red, green, blue
      0x80, 0x40, 0x80, 0x00, 0x80, 0x00, 0xFF, 0x80,  // row 1
      0,    0};                                        // padding
  EXPECT_EQ(image, expected);
}

TEST_F(GraphicsTest, GetImageOffTheScreenReadsZeroAndStaysInItsBlock) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::White);
  bgi::Bar(0, 0, 639, 479);
  // An 8 by 8 block of which the left four columns and the top four rows are on the screen.
  // Visible rows therefore read 0xF0 in each plane of white, and the rows below read 0x00.
  const std::size_t size = bgi::ImageSize(636, 476, 643, 483);
  std::vector<std::uint8_t> image(size + 8, 0xEE);
  bgi::GetImage(636, 476, 643, 483, image.data());
  for (int row = 0; row < 8; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(image[4 + row * 4 + plane], row < 4 ? 0xF0 : 0x00) << row << "/" << plane;
    }
  }
  EXPECT_EQ(image[size - 2], 0);  // the padding
  EXPECT_EQ(image[size - 1], 0);
  EXPECT_EQ(image[size], 0xEE);  // nothing written past the block
}

TEST_F(GraphicsTest, PutImageCopiesBackWhatGetImageSaved) {
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 21; ++x) bgi::PutPixel(30 + x, 40 + y, (x * 3 + y * 5) % 16);
  // A width of 21 needs 3 bytes per plane with the last one partly used, and the image goes back
  // to a column with another bit position than the one it came from.
  std::vector<std::uint8_t> image(bgi::ImageSize(30, 40, 50, 52));
  bgi::GetImage(30, 40, 50, 52, image.data());
  bgi::SetFillStyle(bgi::SolidFill, bgi::Magenta);
  bgi::Bar(300, 300, 340, 340);
  bgi::PutImage(301, 302, image.data(), bgi::NormalPut);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(Pixel(301 + x, 302 + y), (x * 3 + y * 5) % 16);
  // Opaque: colour 0 overwrites; and nothing beyond the image changes.
  EXPECT_EQ(Pixel(301, 302), 0);
  // The image covers columns 301 to 321 and rows 302 to 314, so these are its neighbours to the
  // left, to the right and below.
  EXPECT_EQ(Pixel(300, 302), bgi::Magenta);
  EXPECT_EQ(Pixel(322, 302), bgi::Magenta);
  EXPECT_EQ(Pixel(301, 315), bgi::Magenta);
}

TEST_F(GraphicsTest, PutImageCombinesEachPixelWithTheScreenByItsMode) {
  // Image colours 0110b and 0000b put over a screen of 1010b: every mode differs somewhere.
  bgi::PutPixel(0, 0, 0b0110);
  bgi::PutPixel(1, 0, 0);
  std::vector<std::uint8_t> image(bgi::ImageSize(0, 0, 1, 0));
  bgi::GetImage(0, 0, 1, 0, image.data());
  struct Case {
    const char* name;
    int op;
    int overColour;  // where the image has 0110b
    int overBlack;   // where it has 0
  };
  // Over 1010b the image's 0110b gives 1100b by XOR, 1110b by OR and 0010b by AND. NotPut inverts
  // the image and ignores the screen: 1001b, and 1111b where the image is 0.
  const Case cases[] = {
      {"NormalPut", bgi::NormalPut, 0b0110, 0}, {"XORPut", bgi::XORPut, 0b1100, 0b1010},
      {"OrPut", bgi::OrPut, 0b1110, 0b1010},    {"AndPut", bgi::AndPut, 0b0010, 0},
      {"NotPut", bgi::NotPut, 0b1001, 0b1111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Paints the row again for each mode, since the one before has changed it.
    bgi::SetFillStyle(bgi::SolidFill, 0b1010);
    bgi::Bar(100, 100, 103, 100);
    bgi::PutImage(101, 100, image.data(), c.op);
    EXPECT_EQ(Pixel(101, 100), c.overColour);
    EXPECT_EQ(Pixel(102, 100), c.overBlack);
    EXPECT_EQ(Pixel(100, 100), 0b1010);  // nothing beside the image changes
    EXPECT_EQ(Pixel(103, 100), 0b1010);
  }
}

TEST_F(GraphicsTest, PutImageIsClippedAtTheEdgeWithoutWrapping) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightRed);
  bgi::Bar(0, 0, 9, 9);
  std::vector<std::uint8_t> image(bgi::ImageSize(0, 0, 9, 9));
  bgi::GetImage(0, 0, 9, 9, image.data());
  InitGraphics();
  // Columns 635 to 639 and rows 476 to 479 of the screen receive the image's first 5 columns and 4
  // rows.
  bgi::PutImage(635, 476, image.data(), bgi::NormalPut);
  EXPECT_EQ(Count(635, 476, 639, 479, bgi::LightRed), 5 * 4);
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::LightRed), 5 * 4);  // no wrap to the next row
  InitGraphics();
  // The first 7 columns and 8 rows fall off the screen, which leaves 3 columns and 2 rows in the
  // corner.
  bgi::PutImage(-7, -8, image.data(), bgi::NormalPut);
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::LightRed), 3 * 2);
  EXPECT_EQ(Count(0, 0, 2, 1, bgi::LightRed), 3 * 2);
}

TEST_F(GraphicsTest, TextChangesOnlyGlyphPixels) {
  // A striped background: every pixel that is not part of a glyph must keep its colour.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x) bgi::PutPixel(x, y, y % 2 ? bgi::LightGray : bgi::Cyan);
  const auto before = Screen();
  bgi::SetColor(bgi::Black);
  bgi::OutTextXY(10, 5, "   ");
  EXPECT_EQ(Screen(), before);  // blanks draw nothing
  bgi::OutTextXY(10, 5, "Ab 9");
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::OutTextXY(10, 16, "Ab 9");
  int changed = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) {
      int now = Pixel(x, y), was = before[y * 640 + x];
      if (now != was) {
        ++changed;
        EXPECT_EQ(now, bgi::Black);
      }
    }
  }
  // Without this the test would also pass if no text were drawn.
  EXPECT_GT(changed, 40);
  // The blank cells (third character) are untouched in both fonts.
  for (int y = 5; y < 13; ++y) {
    // The third cell of the default font starts at 10 + 2 * 8 = 26 and is 8 wide; in the small
    // font below it starts at 10 + 2 * 6 = 22 and is 6 wide.
    for (int x = 26; x < 34; ++x) ASSERT_EQ(Pixel(x, y), before[y * 640 + x]) << x << "," << y;
  }
  for (int y = 16; y < 25; ++y) {
    for (int x = 22; x < 28; ++x) ASSERT_EQ(Pixel(x, y), before[y * 640 + x]) << x << "," << y;
  }
  // The top-left corner is the placement point.
  EXPECT_EQ(Count(0, 0, 199, 4, bgi::Black), 0);
  EXPECT_EQ(Count(0, 0, 9, 29, bgi::Black), 0);
}

TEST_F(GraphicsTest, AtMost255CharactersAreDrawn) {
  bgi::SetColor(bgi::White);
  // Character i lands at x0 + 8 i: with x0 = -8 * 255 the 256th would be at x = 0.
  bgi::OutTextXY(-8 * 255, 0, std::string(256, 'H'));
  EXPECT_EQ(Count(0, 0, 7, 7, bgi::White), 0);
  // Here the last of 255 characters, with index 254, lands at x = 0. It shows that the empty cell
  // above comes from the limit and not from the far-off start.
  bgi::OutTextXY(-8 * 254, 10, std::string(255, 'H'));
  EXPECT_GT(Count(0, 10, 7, 17, bgi::White), 0);
}

TEST_F(GraphicsTest, TheSmallFontFitsTheMessageLineAndButtonLabels) {
  bgi::SetColor(bgi::White);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  std::string widest(72, 'W');
  // Replaces five characters of every six by five others, so the length stays 72, with tall, wide
  // and descending letters in the mix.
  for (int i = 0; i < 72; i += 6) widest.replace(i, 5, "Mgjpy");
  bgi::OutTextXY(40, 445, widest);
  EXPECT_GT(Count(40, 445, 604, 456, bgi::White), 0);
  // Equal counts mean that no pixel of the text lies outside the box.
  EXPECT_EQ(Count(0, 0, 639, 479, bgi::White), Count(40, 445, 604, 456, bgi::White));
  // Caps stay above the underline the buttons draw 10 pixels below the text's top.
  InitGraphics();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::OutTextXY(0, 100, "QUITHELPSOUNDRULESABOUTDEALTAKEDOUBLESTAYSPLIT");
  EXPECT_GT(Count(0, 100, 639, 100, bgi::White), 0);  // the tops reach the placement row
  EXPECT_EQ(Count(0, 107, 639, 479, bgi::White), 0);
}

TEST_F(GraphicsTest, TheSmallFontAdvancesSixPixelsPerCharacter) {
  bgi::SetColor(bgi::White);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  for (int c = 33; c < 127; ++c) {
    // InitGraphics also puts the default font back, so the small font has to be chosen again after
    // it.
    InitGraphics();
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
    std::string one(1, static_cast<char>(c));
    bgi::OutTextXY(100, 100, one);
    bgi::OutTextXY(106, 100, one);
    const auto separate = Screen();
    InitGraphics();
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
    bgi::OutTextXY(100, 100, one + one);
    // Two single characters placed 6 pixels apart must give the same screen as one string of both,
    // which proves the advance for this glyph.
    ASSERT_EQ(Screen(), separate) << static_cast<char>(c);
    // Each glyph stays inside its 5-pixel cell, so neighbours never touch.
    EXPECT_EQ(Count(105, 90, 105, 120, bgi::White), 0) << static_cast<char>(c);
  }
  EXPECT_EQ(bgi::TextWidth("Double"), 36);
}

TEST_F(GraphicsTest, EveryPrintableCharacterHasItsOwnGlyphInBothFonts) {
  for (int font : {static_cast<int>(bgi::DefaultFont), static_cast<int>(bgi::SmallFont)}) {
    // Begun anew for each font, so glyphs are compared only within their own font.
    std::vector<std::vector<std::uint8_t>> seen;
    for (int c = 33; c < 127; ++c) {
      InitGraphics();
      bgi::SetTextStyle(font, bgi::HorizDir, font == bgi::SmallFont ? 4 : 1);
      bgi::OutTextXY(0, 0, std::string(1, static_cast<char>(c)));
      std::vector<std::uint8_t> cell;
      // Eight by nine pixels hold a whole cell of either font at the size used here.
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 8; ++x) cell.push_back(static_cast<std::uint8_t>(Pixel(x, y)));
      EXPECT_NE(Count(0, 0, 7, 8, bgi::White), 0) << "font " << font << " char " << char(c);
      for (const auto& other : seen) EXPECT_NE(cell, other) << "font " << font << " " << char(c);
      seen.push_back(cell);
    }
  }
}

TEST_F(GraphicsTest, DefaultFontCharactersAreEightPixelsAndScale) {
  bgi::SetColor(bgi::White);
  bgi::OutTextXY(0, 0, "MW");
  EXPECT_GT(Count(0, 0, 7, 7, bgi::White), 0);
  EXPECT_GT(Count(8, 0, 15, 7, bgi::White), 0);
  EXPECT_EQ(Count(0, 8, 639, 479, bgi::White), 0);
  // Counted before InitGraphics clears the screen. At size 2 each pixel of the glyph becomes a 2
  // by 2 square, hence four times as many.
  const int at1 = Count(0, 0, 7, 7, bgi::White);
  InitGraphics();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  bgi::OutTextXY(0, 0, "M");
  EXPECT_EQ(Count(0, 0, 15, 15, bgi::White), 4 * at1);
}

TEST_F(GraphicsTest, RegistrationKnowsItsNamesAndFailsOnRequest) {
  for (const bgi::LinkedImage* font :
       {&bgi::gothicFont, &bgi::sansSerifFont, &bgi::smallFont, &bgi::triplexFont}) {
    EXPECT_GE(bgi::RegisterBGIfont(*font), 0) << font->name;
  }
  for (const bgi::LinkedImage* driver : {&bgi::attDriver, &bgi::cgaDriver, &bgi::egavgaDriver,
                                         &bgi::hercDriver, &bgi::pc3270Driver}) {
    EXPECT_GE(bgi::RegisterBGIdriver(*driver), 0) << driver->name;
  }
  EXPECT_EQ(bgi::GraphResult(), bgi::grOk);
  EXPECT_STREQ(bgi::smallFont.name, "Small");
  EXPECT_STREQ(bgi::attDriver.name, "AT&T");

  // Makes just the named registration fail; the other fonts still register.
  bgi::SetFailingRegistration("Small");
  EXPECT_GE(bgi::RegisterBGIfont(bgi::gothicFont), 0);
  const int failed = bgi::RegisterBGIfont(bgi::smallFont);
  EXPECT_LT(failed, 0);
  // Kept in a variable because a second read returns grOk, while the message checks below still
  // need the code.
  const int code = bgi::GraphResult();
  EXPECT_EQ(code, failed);
  EXPECT_EQ(bgi::GraphResult(), bgi::grOk);  // reading the result resets it
  EXPECT_NE(bgi::GraphErrorMsg(code), bgi::GraphErrorMsg(bgi::grOk));
  EXPECT_FALSE(bgi::GraphErrorMsg(code).empty());

  bgi::SetFailingRegistration("EGAVGA");
  EXPECT_LT(bgi::RegisterBGIdriver(bgi::egavgaDriver), 0);
  EXPECT_LT(bgi::GraphResult(), 0);
  EXPECT_LT(bgi::RegisterBGIdriver(bgi::smallFont), 0);  // a font is no driver
}

TEST_F(GraphicsTest, ResetGraphicsForgetsTheFailingRegistration) {
  bgi::SetFailingRegistration("Triplex");
  bgi::Bar(0, 0, 3, 3);
  // Ends the graphics session, blanks the pixels and drops the requested failure. The frame can
  // still be read afterwards.
  bgi::ResetGraphics();
  EXPECT_GE(bgi::RegisterBGIfont(bgi::triplexFont), 0);
  EXPECT_FALSE(bgi::GraphicsActive());
  EXPECT_EQ(Count(0, 0, 3, 3, 0), 16);
}

TEST_F(GraphicsTest, FrameVersionChangesWhenPixelsMayChange) {
  auto v = bgi::FrameVersion();
  bgi::Bar(1, 1, 2, 2);
  EXPECT_NE(bgi::FrameVersion(), v);
  v = bgi::FrameVersion();
  // Changing a setting or reading a pixel leaves the version as it was.
  bgi::SetColor(3);
  (void)bgi::GetPixel(1, 1);
  EXPECT_EQ(bgi::FrameVersion(), v);
  bgi::CloseGraph();
  EXPECT_FALSE(bgi::GraphicsActive());
}

}  // namespace

namespace {

class ChangedRectTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
  }
};

TEST_F(ChangedRectTest, EachDrawingGrowsTheRecordByWhatItDrewOnTheScreen) {
  // Setting up the screen marks all of it as changed. This first take empties the record;
  // otherwise the full screen would swallow the small rectangles expected below.
  EXPECT_EQ(bgi::TakeChangedRect(), (bgi::FrameRect{0, 0, 640, 480}));  // InitGraph
  EXPECT_TRUE(bgi::TakeChangedRect().Empty());
  struct Case {
    const char* name;
    void (*draw)();
    bgi::FrameRect changed;
  };
  // A rectangle is x, y, width and height with both end pixels counted: the first bar covers
  // columns 10 to 30 and rows 5 to 20, so 21 by 16. Two separate pixels give one rectangle around
  // both, 9 by 3.
  const Case cases[] = {
      {"a bar, corners either way", [] { bgi::Bar(30, 20, 10, 5); }, {10, 5, 21, 16}},
      {"a bar partly off the screen", [] { bgi::Bar(630, 470, 700, 500); }, {630, 470, 10, 10}},
      {"a line", [] { bgi::Line(5, 9, 2, 3); }, {2, 3, 4, 7}},
      {"a pixel off the screen", [] { bgi::PutPixel(-1, 5, 15); }, {}},
      {"two pixels apart", [] { bgi::PutPixel(1, 2, 15), bgi::PutPixel(9, 4, 15); }, {1, 2, 9, 3}},
      {"text: its glyph pixels", [] { bgi::OutTextXY(100, 200, "Hi"); }, {100, 200, 13, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.draw();
    // Taking the record empties it, so each case sees its own drawing only.
    EXPECT_EQ(bgi::TakeChangedRect(), c.changed);
  }
}

TEST_F(ChangedRectTest, AnImagePutBackChangesItsVisiblePart) {
  // Throws away the full-screen change left by SetUp.
  bgi::TakeChangedRect();
  std::vector<std::uint8_t> block(bgi::ImageSize(0, 0, 19, 9));
  bgi::GetImage(0, 0, 19, 9, block.data());
  EXPECT_TRUE(bgi::TakeChangedRect().Empty());  // reading changes nothing
  // The 20 by 10 image is cut to columns 630 to 639 and rows 475 to 479. It is black on a black
  // screen, so the record follows what was drawn over, not which colours differ.
  bgi::PutImage(630, 475, block.data(), bgi::NormalPut);
  EXPECT_EQ(bgi::TakeChangedRect(), (bgi::FrameRect{630, 475, 10, 5}));
}

}  // namespace
