/*
 * Checks frames, panels and the whole table by reading single pixels at worked-out places, and
 * checks texts by drawing them a second time: if nothing changes, they were already there. The
 * tests build up from the two bevels to the groove, the title box and the saved area beneath, and
 * then to DrawTable, whose pixels follow the same offsets. The registration test has a fixture of
 * its own without InitGraphics and reads the error from the text console.
 */
#include "game/display/layout.h"

#include <string>

#include "cardovan_pictures.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "tests/game/display/table_test_helpers.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_test.h"

namespace {

using table_test::Screen;

class LayoutTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
  }
  // Small text changes the global text style, so code that uses it has to end with these three
  // settings, or later text comes out in the wrong font.
  static void ExpectStandardStyle() {
    bgi::TextSettings settings;
    bgi::GetTextSettings(settings);
    EXPECT_EQ(settings.font, bgi::DefaultFont);
    EXPECT_EQ(settings.direction, bgi::HorizDir);
    EXPECT_EQ(settings.charSize, 1);
  }
};

TEST_F(LayoutTest, RaisedFrameIsLitFromTheTopLeftAndSunkenTheOtherWay) {
  // The sides lie at x and x + w, and at y and y + h, both included, so this frame covers 11 by 7
  // pixels. A second line runs one pixel further in.
  const int x = 100, y = 100, w = 10, h = 6;
  struct Pixel {
    int dx, dy;
    bool light;  // white when raised
  } pixels[] = {
      // The dark lines come last and take the far ends of the light ones.
      {0, 0, true},      {w, 0, false},     {0, h, true},          {1, 1, true},
      {w - 1, 1, false}, {1, h - 1, true},  {1, h, false},         {w, h, false},
      {w, 1, false},     {2, h - 1, false}, {w - 1, h - 1, false}, {w - 1, 2, false},
      {5, 0, true},      {0, 3, true},      {5, h, false},         {w, 3, false},
  };
  RaisedFrame(x, y, w, h);
  for (const Pixel& p : pixels) {
    EXPECT_EQ(bgi::GetPixel(x + p.dx, y + p.dy), p.light ? bgi::White : bgi::DarkGray)
        << p.dx << "," << p.dy;
  }
  EXPECT_EQ(bgi::GetPixel(x + 2, y + 2), bgi::Black);  // the inside is left alone
  EXPECT_EQ(bgi::GetColor(), bgi::DarkGray);
  // Drawn over the raised frame without clearing, so a sampled pixel that the sunken frame missed
  // would keep its old colour and fail.
  SunkenFrame(x, y, w, h);
  for (const Pixel& p : pixels) {
    EXPECT_EQ(bgi::GetPixel(x + p.dx, y + p.dy), p.light ? bgi::DarkGray : bgi::White)
        << p.dx << "," << p.dy;
  }
}

TEST_F(LayoutTest, FramedPanelFillsAndDrawsItsGrooveWithWhiteEndingBothCorners) {
  const int x = 100, y = 50, w = 200, h = 100;
  // The groove lies ten pixels in from the panel's edges, dark at the top and left and white at
  // the bottom and right. At the corners where the two colours meet, (10, h - 10) and (w - 10,
  // 10), white wins.
  FramedPanel(x, y, w, h, true, false, bgi::Red, "", nullptr, nullptr);
  EXPECT_EQ(bgi::GetPixel(x + 2, y + 2), bgi::Red);
  EXPECT_EQ(bgi::GetPixel(x + w - 2, y + h - 2), bgi::Red);
  EXPECT_EQ(bgi::GetPixel(x + 10, y + 10), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(x + 50, y + 10), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(x + 10, y + 50), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(x + 10, y + h - 10), bgi::White);
  EXPECT_EQ(bgi::GetPixel(x + w - 10, y + 10), bgi::White);
  EXPECT_EQ(bgi::GetPixel(x + 50, y + h - 10), bgi::White);
  EXPECT_EQ(bgi::GetPixel(x + w - 10, y + 50), bgi::White);
  EXPECT_EQ(bgi::GetPixel(x + 11, y + 11), bgi::Red);
  EXPECT_EQ(bgi::GetPixel(x + 20, y + 20), bgi::Red);  // no title box
  EXPECT_EQ(bgi::GetColor(), bgi::White);

  // The new panel covers the old one, so blue where the groove was shows that the flag left it
  // out. The drawing colour left behind is then the bevel's dark grey instead of the groove's
  // white.
  FramedPanel(x, y, w, h, false, false, bgi::Blue, "", nullptr, nullptr);
  EXPECT_EQ(bgi::GetPixel(x + 10, y + 10), bgi::Blue);
  EXPECT_EQ(bgi::GetColor(), bgi::DarkGray);
}

struct TitleCase {
  int x, y, w, h;
  const char* title;
  // Worked out by hand as the panel's middle less half the title's width. For House that is 60 +
  // 520 / 2 = 320, less half of 5 * 8 = 40 pixels, which gives 300.
  int titleX;
};

class TitleTest : public LayoutTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, IsCentredOnEightPixelCharactersInItsBox) {
  const TitleCase& c = GetParam();
  FramedPanel(c.x, c.y, c.w, c.h, true, false, bgi::LightGray, c.title, nullptr, nullptr);
  const auto shown = Screen();
  EXPECT_EQ(bgi::GetColor(), bgi::White);
  // The box: white top and left, black bottom and right, dark grey inside.
  EXPECT_EQ(bgi::GetPixel(c.x + 20, c.y + 20), bgi::White);
  EXPECT_EQ(bgi::GetPixel(c.x + 20, c.y + 39), bgi::White);
  EXPECT_EQ(bgi::GetPixel(c.x + c.w - 21, c.y + 20), bgi::White);
  EXPECT_EQ(bgi::GetPixel(c.x + c.w - 20, c.y + 20), bgi::Black);  // the black line's start
  EXPECT_EQ(bgi::GetPixel(c.x + 20, c.y + 40), bgi::Black);
  EXPECT_EQ(bgi::GetPixel(c.x + c.w - 20, c.y + 40), bgi::Black);
  EXPECT_EQ(bgi::GetPixel(c.x + 21, c.y + 21), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(c.x + c.w - 21, c.y + 39), bgi::DarkGray);
  // The title drawn straight at its place changes nothing more.
  bgi::SetColor(bgi::White);
  bgi::OutTextXY(c.titleX, c.y + 27, c.title);
  EXPECT_TRUE(screen_test::SameScreen(shown, Screen()));
  // ... and was really drawn there: blanking the box afterwards removes it.
  bgi::SetFillStyle(bgi::SolidFill, bgi::DarkGray);
  // Covers just the dark grey inside of the box, without its white and black lines, so what the
  // screen loses is the text.
  bgi::Bar(c.x + 21, c.y + 21, c.x + c.w - 21, c.y + 39);
  EXPECT_FALSE(screen_test::SameScreen(shown, Screen()));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, TitleTest,
    ::testing::Values(TitleCase{60, 209, 520, 150, "House", 300},
                      TitleCase{60, 45, 520, 160, "Players Hand", 272},
                      TitleCase{1, 1, 640, 480, "Cardovan", 289},
                      TitleCase{130, 120, 380, 140, "Do You Want To Exit?", 240}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return CaseName(info.param.title); });

TEST_F(LayoutTest, SavingPanelHandsOverTheAreaBeneath) {
  // A plain colour that the panel does not use, so the pixels put back can be told from the
  // panel's own.
  bgi::SetFillStyle(bgi::SolidFill, bgi::Magenta);
  bgi::Bar(0, 0, 639, 479);
  void* saved = nullptr;
  std::uint16_t size = 0;
  FramedPanel(10, 20, 30, 40, false, true, bgi::Green, "", &saved, &size);
  ASSERT_NE(saved, nullptr);
  // Both corners belong to the area: width 30 and height 40 from (10, 20) reach (40, 60), which
  // makes 31 by 41 pixels.
  EXPECT_EQ(size, bgi::ImageSize(10, 20, 40, 60));
  EXPECT_EQ(bgi::GetPixel(20, 30), bgi::Green);
  bgi::PutImage(10, 20, saved, bgi::NormalPut);
  EXPECT_EQ(bgi::GetPixel(20, 30), bgi::Magenta);
  EXPECT_EQ(bgi::GetPixel(40, 60), bgi::Magenta);
  // The block belongs to the caller, who frees it with the size handed back.
  dos::FreeMem(saved, size);

  // Without save the outputs are not touched.
  void* untouched = &size;
  std::uint16_t untouchedSize = 77;
  FramedPanel(10, 20, 30, 40, false, false, bgi::Green, "", &untouched, &untouchedSize);
  EXPECT_EQ(untouched, &size);
  EXPECT_EQ(untouchedSize, 77);
}

TEST_F(LayoutTest, TableAtItsCoordinates) {
  DrawTable();
  // The table's pixels match a panel at (1, 1) of 640 by 480, so row 0 and column 0 stay black and
  // the right and bottom bevels, at 641 and 481, fall off the screen. Its groove ends at 1 + 640 -
  // 10 = 631.
  for (int i = 0; i < 640; ++i) ASSERT_EQ(bgi::GetPixel(i, 0), bgi::Black) << i;
  for (int j = 0; j < 480; ++j) ASSERT_EQ(bgi::GetPixel(0, j), bgi::Black) << j;
  struct Pixel {
    int x, y, colour;
    const char* what;
  } pixels[] = {
      {1, 1, bgi::White, "table bevel"},
      {639, 1, bgi::White, "top bevel runs to the edge"},
      {1, 479, bgi::White, "left bevel runs to the edge"},
      {639, 479, bgi::Cyan, "far bevel is off the screen"},
      {5, 200, bgi::Cyan, "table surface"},
      {11, 11, bgi::DarkGray, "groove"},
      {631, 471, bgi::White, "groove"},
      {21, 21, bgi::White, "title box"},
      {621, 41, bgi::Black, "title box"},
      {22, 40, bgi::DarkGray, "title box inside"},
      {558, 34, bgi::DarkGray, "maker's label"},
      {60, 45, bgi::White, "Players Hand window"},
      {580, 205, bgi::DarkGray, "Players Hand window"},
      {65, 60, bgi::LightGray, "Players Hand fill"},
      {80, 65, bgi::White, "Players Hand title box"},
      {560, 85, bgi::Black, "Players Hand title box"},
      {60, 209, bgi::White, "House window"},
      {560, 249, bgi::Black, "House title box"},
      {82, 92, bgi::Black, "player's card area"},
      {368, 189, bgi::Black, "player's card area"},
      {80, 90, bgi::White, "player's card area bevel"},
      {370, 191, bgi::DarkGray, "player's card area bevel"},
      {82, 256, bgi::Black, "house's card area"},
      {553, 342, bgi::Black, "house's card area"},
      {555, 344, bgi::DarkGray, "house's card area bevel"},
      {15, 430, bgi::White, "message panel"},
      {625, 469, bgi::DarkGray, "message panel"},
      {25, 442, bgi::DarkGray, "message slot"},
      {615, 458, bgi::White, "message slot"},
      {35, 445, bgi::LightGray, "message line"},
      {605, 452, bgi::LightGray, "message line"},
      {300, 456, bgi::LightGray, "panel below the line"},
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(bgi::GetPixel(p.x, p.y), p.colour) << p.what << " (" << p.x << "," << p.y << ")";
  }
  EXPECT_TRUE(table_test::PictureShownAt(pictures::title_left, 20, 65));
  EXPECT_TRUE(table_test::PictureShownAt(pictures::title_right, 590, 65));
  // Has to hold before the texts below are written, because they use whatever style is current.
  ExpectStandardStyle();

  // The fixed texts at their places: writing them again changes nothing.
  const auto shown = Screen();
  bgi::SetColor(bgi::White);
  bgi::OutTextXY(457, 28, "Brennick 3.1");
  bgi::OutTextXY(289, 28, "Cardovan");
  bgi::SetColor(bgi::Black);
  bgi::OutTextXY(230, 434, "Message to the Player");
  EXPECT_TRUE(screen_test::SameScreen(shown, Screen()));
}

TEST_F(LayoutTest, SmallTextBracketPutsBackTheFontAtSizeOne) {
  BeginSmallText();
  bgi::TextSettings inside;
  bgi::GetTextSettings(inside);
  EXPECT_EQ(inside.font, bgi::SmallFont);
  EXPECT_EQ(inside.charSize, 4);
  EXPECT_EQ(inside.direction, bgi::HorizDir);
  EndSmallText();
  ExpectStandardStyle();
}

class RegistrationTest : public HeadlessTest {};

TEST_F(RegistrationTest, AFailedRegistrationEndsTheProgramWithItsName) {
  RegisterFontsAndDrivers();  // nothing fails: it returns
  for (const char* name :
       {"Gothic", "SansSerif", "Small", "Triplex", "AT&T", "CGA", "EGAVGA", "HERC", "PC3270"}) {
    SCOPED_TRACE(name);
    crt::ResetConsole();
    bgi::SetFailingRegistration(name);
    // In these tests the end of the program arrives as an exception, so the loop can go on to the
    // next name. ADD_FAILURE, unlike FAIL, does not return from the test either.
    try {
      RegisterFontsAndDrivers();
      ADD_FAILURE() << "the program went on";
    } catch (const headless::ProgramExit& e) {
      EXPECT_EQ(e.code, 1);
    }
    // An empty line, then "NAME : message" on the next.
    std::string line;
    for (int column = 1; column <= crt::kTextColumns; ++column) line += crt::TextAt(column, 2).ch;
    const std::string prefix = std::string(name) + " : ";
    EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
    // For CGA the prefix is six characters, so the message starts at index 6, and a last character
    // beyond 6 means at least two characters of text.
    EXPECT_GT(line.find_last_not_of(' '), prefix.size()) << "no error text";
    std::string first;
    for (int column = 1; column <= crt::kTextColumns; ++column) first += crt::TextAt(column, 1).ch;
    EXPECT_EQ(first.find_first_not_of(' '), std::string::npos);
  }
  bgi::SetFailingRegistration("");
}

}  // namespace
