/*
 * Checks the button table, the drawing of buttons and their press on a simulated screen, clock,
 * heap and sound. Drawing tests compare single pixels, or take a snapshot with Screen() and
 * compare it with a second one built another way, so a stray pixel counts as well as a missing
 * one. Press tests read the simulated clock before and after, and schedule callbacks on it to look
 * at the screen in the middle of a press. Coordinates are written out as numbers, so moving a
 * button in the layout means changing the expectations here too.
 */
#include "game/display/buttons.h"

#include <cstring>
#include <string>
#include <tuple>

#include "cardovan_pictures.h"
#include "game/control/game_record.h"
#include "game/display/layout.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "tests/game/display/table_test_helpers.h"
#include "tests/support/headless_test.h"

namespace {

using table_test::Screen;

// The fixture gives each test an initialised screen and a filled buttons array, but draws nothing:
// a test draws the buttons it needs itself.
class ButtonsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    SetButtonPositions();
    // PressButton clicks only with the sound on, and the click adds 30 ms, so tests that time a
    // press depend on this setting.
    game.soundSwitch = true;
  }
  // Draws one button in its resting state, without the panel under it. The kind decides the
  // routine, because only picture buttons have a picture to pass on.
  static void DrawRaised(const Button& b) {
    if (b.kind == ButtonKind::Picture) {
      DrawPictureButton(b.x, b.y, b.w, b.h, bgi::LightGray, b.label, b.hot, b.picture);
    } else {
      DrawTextButton(b.x, b.y, b.w, b.h, bgi::LightGray, b.label, b.hot);
    }
  }
};

// Right and Bottom give the last column and row that still belong to the button, not the first
// ones past it: a button covers w + 1 by h + 1 pixels.
int Right(const Button& b) { return b.x + b.w; }
int Bottom(const Button& b) { return b.y + b.h; }

// Indexed by ButtonId, so the order must follow the ids. The names also become parts of test
// names, where GoogleTest takes no signs such as + or -.
const char* const kButtonNames[kButtonCount] = {
    "Quit", "Help",  "Sound",        "Rules",       "About",     "Deal",       "Take", "Double",
    "Stay", "Split", "WagerDown100", "WagerDown10", "WagerUp10", "WagerUp100", "Ok",   "Cancel"};

TEST_F(ButtonsTest, CornersSitAsThePanelsAndTheWagerBoxExpect) {
  const Button& quit = buttons[kQuitButton];
  EXPECT_EQ(quit.x, 64);
  EXPECT_EQ(quit.y, 372);
  // The button panel (59, 367, 530, 58): 5 pixels round the buttons.
  EXPECT_EQ(quit.x - 5, 59);
  EXPECT_EQ(quit.y - 5, 367);
  EXPECT_EQ(Right(buttons[kAboutButton]) + 5, 59 + 530);
  for (ButtonId id : {kHelpButton, kSoundButton, kRulesButton, kAboutButton}) {
    EXPECT_EQ(buttons[id].y, quit.y);
    EXPECT_EQ(Bottom(buttons[id]), 420);
  }
  // The play panel (377, 89, 183, 102).
  const Button& deal = buttons[kDealButton];
  EXPECT_EQ(deal.x - 5, 377);
  // The play panel leaves 4 pixels above Deal but 5 at its other sides.
  EXPECT_EQ(deal.y - 4, 89);
  EXPECT_EQ(Right(buttons[kWagerUp100Button]) + 5, 377 + 183);
  EXPECT_EQ(Bottom(buttons[kWagerDown100Button]) + 5, 89 + 102);
  // No two buttons of the table overlap.
  for (int a = 0; a < kOkButton; ++a) {
    for (int b = a + 1; b < kOkButton; ++b) {
      // The comparison is strict because Right and Bottom are still part of the button: two
      // buttons that share one column or row already overlap.
      const bool apart = Right(buttons[a]) < buttons[b].x || Right(buttons[b]) < buttons[a].x ||
                         Bottom(buttons[a]) < buttons[b].y || Bottom(buttons[b]) < buttons[a].y;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
  // The wager box between the inner arrows.
  EXPECT_EQ(wagerBoxX, 450);
  EXPECT_EQ(wagerBoxY, 166);
  // With the box at 450, the left arrow must end before 452 and the right one start after 484.
  EXPECT_LT(Right(buttons[kWagerDown10Button]), wagerBoxX + 2);
  EXPECT_GT(buttons[kWagerUp10Button].x, wagerBoxX + 2 + 32);
  EXPECT_EQ(buttons[kOkButton].x, 203);
  EXPECT_EQ(buttons[kCancelButton].x, 353);
}

TEST_F(ButtonsTest, EveryCommandLetterFindsItsButtonAndEscapeFindsQuit) {
  // One letter per button in the order of the ids: index 0, Q, is Quit and index 14, K, is Ok. A
  // new button needs its letter at the same place.
  const char* letters = "QHORBDTUYS-<>+KE";
  for (int id = 0; id < kButtonCount; ++id) {
    const Button* found = FindButton(letters[id]);
    ASSERT_NE(found, nullptr) << letters[id];
    EXPECT_EQ(found, &buttons[id]) << letters[id];
  }
  EXPECT_EQ(FindButton(27), &buttons[kQuitButton]);
  // The lookup is exact: a lower-case q finds nothing, so a typed letter has to be in upper case
  // before it gets here.
  for (char none : {'X', '\0', 'A', 'q', '\r'}) EXPECT_EQ(FindButton(none), nullptr) << int(none);
}

// Absolute screen positions, which hold only while the button itself stays where the layout puts
// it.
struct LabelCase {
  ButtonId id;
  int labelX, labelY;          // where the label must start
  int underlineX, underlineY;  // the underline's left end
};

class PictureLabelTest : public ButtonsTest, public ::testing::WithParamInterface<LabelCase> {};

// Draws the button without and with its underline, then lays the label over it once more, and at
// last draws it with no label at all. Each step isolates one part of the drawing.
TEST_P(PictureLabelTest, IsCentredWithTheHotLetterUnderlined) {
  const LabelCase& c = GetParam();
  const Button& b = buttons[c.id];
  // A hot index of -1 means no letter is underlined.
  DrawPictureButton(b.x, b.y, b.w, b.h, bgi::LightGray, b.label, -1, b.picture);
  const auto noUnderline = Screen();
  DrawPictureButton(b.x, b.y, b.w, b.h, bgi::LightGray, b.label, b.hot, b.picture);
  const auto shown = Screen();
  // The underline is five black pixels and nothing else.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bgi::GetPixel(c.underlineX + i, c.underlineY), bgi::Black) << i;
  }
  for (auto [x, y] : table_test::Differences(noUnderline, shown)) {
    EXPECT_TRUE(y == c.underlineY && x >= c.underlineX && x <= c.underlineX + 4) << x << "," << y;
  }
  // The label itself: drawn again in the small style at its place, nothing changes.
  bgi::SetColor(bgi::Black);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  // Black text laid exactly over the same black text changes no pixel; a label one pixel off would
  // leave a second outline.
  bgi::OutTextXY(c.labelX, c.labelY, b.label);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  EXPECT_TRUE(screen_test::SameScreen(shown, Screen()));
  // ... and without the label the face is plain there.
  InitGraphics();
  DrawPictureButton(b.x, b.y, b.w, b.h, bgi::LightGray, "", -1, b.picture);
  // The overlay check alone would also pass on a face that was black there already; this shows
  // that the label adds something to see.
  EXPECT_FALSE(screen_test::SameScreen(noUnderline, Screen()));
  EXPECT_TRUE(table_test::PictureShownAt(*ButtonPicture(b.picture), b.x + 7, b.y + 4));
}

// The underline's offset follows the hot letter: Quit's starts with the label at 74, Sound's at
// 178, 6 pixels after 172, under the second letter, and Stay's 18 pixels on, under the fourth.
INSTANTIATE_TEST_SUITE_P(Buttons, PictureLabelTest,
                         ::testing::Values(LabelCase{kQuitButton, 74, 407, 74, 417},
                                           LabelCase{kSoundButton, 172, 407, 178, 417},
                                           LabelCase{kAboutButton, 547, 407, 553, 417},
                                           LabelCase{kStayButton, 456, 150, 474, 160},
                                           LabelCase{kDoubleButton, 510, 114, 522, 124},
                                           LabelCase{kDealButton, 398, 151, 398, 161}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           return std::string(kButtonNames[info.param.id]);
                         });

class ArrowButtonTest : public ButtonsTest, public ::testing::WithParamInterface<ButtonId> {};

TEST_P(ArrowButtonTest, ShowsOnlyItsFrameFaceAndPicture) {
  const Button& b = buttons[GetParam()];
  DrawRaised(b);
  const PictureData& picture = *ButtonPicture(b.picture);
  EXPECT_EQ(picture.width, 22);
  EXPECT_EQ(picture.height, 11);
  EXPECT_TRUE(table_test::PictureShownAt(picture, b.x + 7, b.y + 4));
  for (int y = b.y + 2; y <= b.y + b.h - 2; ++y) {
    for (int x = b.x + 2; x <= b.x + b.w - 2; ++x) {
      // The picture fills columns x + 7 to x + 28 and rows y + 4 to y + 14. Any other colour in
      // the rest of the face would be a label or an underline, which arrows must not have.
      const bool inPicture = x >= b.x + 7 && x < b.x + 7 + 22 && y >= b.y + 4 && y < b.y + 4 + 11;
      if (!inPicture) {
        ASSERT_EQ(bgi::GetPixel(x, y), bgi::LightGray) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ArrowButtonTest,
                         ::testing::Values(kWagerDown100Button, kWagerDown10Button,
                                           kWagerUp10Button, kWagerUp100Button),
                         [](const ::testing::TestParamInfo<ButtonId>& info) {
                           return std::string(kButtonNames[info.param]);
                         });

// Needs no row for the underline, which is 20 below the button's top in both cases.
struct TextLabelCase {
  ButtonId id;
  int labelX, labelY, underlineX;
};

class TextButtonTest : public ButtonsTest, public ::testing::WithParamInterface<TextLabelCase> {};

TEST_P(TextButtonTest, CentresOnEightPixelsAndUnderlinesTwentyBelowTheTop) {
  const TextLabelCase& c = GetParam();
  const Button& b = buttons[c.id];
  DrawTextButton(b.x, b.y, b.w, b.h, bgi::LightGray, b.label, b.hot);
  const auto shown = Screen();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bgi::GetPixel(c.underlineX + i, b.y + 20), bgi::Black);
  // Builds the expected screen from its parts: an empty button, the label and a line of seven
  // pixels. For Cancel the line starts at 401, four letters of 8 pixels after 369, under the e.
  InitGraphics();
  DrawTextButton(b.x, b.y, b.w, b.h, bgi::LightGray, "", -1);
  bgi::SetColor(bgi::Black);
  bgi::OutTextXY(c.labelX, c.labelY, b.label);
  bgi::Line(c.underlineX, b.y + 20, c.underlineX + 6, b.y + 20);
  EXPECT_TRUE(screen_test::SameScreen(shown, Screen()));
}

INSTANTIATE_TEST_SUITE_P(Buttons, TextButtonTest,
                         ::testing::Values(TextLabelCase{kOkButton, 235, 205, 243},
                                           TextLabelCase{kCancelButton, 369, 205, 401}),
                         [](const ::testing::TestParamInfo<TextLabelCase>& info) {
                           return std::string(kButtonNames[info.param.id]);
                         });

TEST_F(ButtonsTest, TextButtonWithoutLabelIsAPlainRaisedPanel) {
  // The hot index is 0 here, not -1, so the plain face also proves that an empty label gets no
  // underline.
  DrawTextButton(59, 367, 530, 58, bgi::Green, "", 0);
  EXPECT_EQ(bgi::GetPixel(59, 367), bgi::White);
  EXPECT_EQ(bgi::GetPixel(589, 425), bgi::DarkGray);
  for (int y = 369; y <= 423; ++y)
    for (int x = 61; x <= 587; ++x) ASSERT_EQ(bgi::GetPixel(x, y), bgi::Green) << x << "," << y;
}

TEST_F(ButtonsTest, DrawButtonsShowsBothPanelsEveryButtonAndTheLogo) {
  DrawButtons();
  EXPECT_EQ(bgi::GetPixel(59, 367), bgi::White);
  EXPECT_EQ(bgi::GetPixel(61, 369), bgi::Green);
  EXPECT_EQ(bgi::GetPixel(377, 89), bgi::White);
  EXPECT_EQ(bgi::GetPixel(379, 91), bgi::Cyan);
  EXPECT_EQ(bgi::GetPixel(560, 191), bgi::DarkGray);
  for (int id = 0; id < kOkButton; ++id) {
    const Button& b = buttons[id];
    EXPECT_EQ(bgi::GetPixel(b.x, b.y), bgi::White) << id;
    EXPECT_EQ(bgi::GetPixel(b.x + b.w, b.y + b.h), bgi::DarkGray) << id;
    EXPECT_EQ(bgi::GetPixel(b.x + 2, b.y + b.h - 2), bgi::LightGray) << id;
    // The label's top row, at y + h - 13, may cover the picture's last rows.
    const int rows = b.h - 13 - 4;
    // For Quit, 48 pixels high, rows is 48 - 13 - 4 = 31, one less than its picture's 32.
    EXPECT_TRUE(table_test::PictureShownAt(*ButtonPicture(b.picture), b.x + 7, b.y + 4, rows))
        << id;
  }
  // The exit confirmation's buttons are not on the table.
  EXPECT_EQ(bgi::GetPixel(203, 193), bgi::Black);
  // The logo in its sunken frame.
  EXPECT_EQ(bgi::GetPixel(220, 375), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(427, 419), bgi::White);
  EXPECT_TRUE(table_test::PictureShownAt(pictures::logo, 245, 378));
  bgi::TextSettings settings;
  // The picture buttons' labels use the small font, so DrawButtons has to set the default one
  // again or later text would come out in the wrong style.
  bgi::GetTextSettings(settings);
  EXPECT_EQ(settings.font, bgi::DefaultFont);
  EXPECT_EQ(settings.charSize, 1);
}

TEST_F(ButtonsTest, PicturesHaveTheSizesOfTheTable) {
  struct Size {
    int w, h;
  } sizes[] = {{32, 32}, {32, 32}, {32, 32}, {28, 32}, {33, 32}, {23, 34}, {11, 16},
               {17, 16}, {12, 17}, {23, 16}, {22, 11}, {22, 11}, {22, 11}, {22, 11}};
  for (int id = 0; id < kOkButton; ++id) {
    const PictureData* picture = ButtonPicture(buttons[id].picture);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_EQ(picture->width, sizes[id].w) << id;
    EXPECT_EQ(picture->height, sizes[id].h) << id;
    // The picture stays inside the face.
    EXPECT_LE(7 + picture->width, buttons[id].w - 2) << id;
  }
  // Valid picture numbers run from 0 to 13; a number on either side gives null, not a neighbour's
  // picture.
  EXPECT_EQ(ButtonPicture(-1), nullptr);
  EXPECT_EQ(ButtonPicture(14), nullptr);
  EXPECT_EQ(pictures::logo.width, 159);
  EXPECT_EQ(pictures::logo.height, 37);
  EXPECT_EQ(pictures::title_left.width, 27);
  EXPECT_EQ(pictures::title_left.height, 296);
  EXPECT_EQ(pictures::title_right.width, 30);
  EXPECT_EQ(pictures::title_right.height, 296);
}

// At 1x the Double button's X and 2 must read as two signs, not one blue blob: some column
// of the picture between them holds no blue, and there is blue on both sides of it.
TEST_F(ButtonsTest, DoublePictureKeepsTheXAndTheTwoApart) {
  DrawButtons();
  const Button& b = buttons[kDoubleButton];
  const PictureData& picture = *ButtonPicture(b.picture);
  const int left = b.x + 7;
  const int top = b.y + 4;
  const auto blueColumn = [&](int x) {
    for (int y = top; y < top + picture.height; ++y) {
      const int colour = bgi::GetPixel(x, y);
      if (colour == bgi::Blue || colour == bgi::LightBlue) return true;
    }
    return false;
  };
  bool apart = false;
  bool blueBefore = false;
  for (int x = left; x < left + picture.width && !apart; ++x) {
    if (blueColumn(x)) {
      blueBefore = true;
      continue;
    }
    // Clear columns left of the first blue one are only margin. One right of the last blue finds
    // nothing in the loop below, so only a gap with blue on both sides counts.
    if (!blueBefore) continue;
    for (int after = x + 1; after < left + picture.width; ++after) {
      if (blueColumn(after)) apart = true;
    }
  }
  EXPECT_TRUE(apart) << "no clear column between the X and the 2";
}

TEST_F(ButtonsTest, PressSinksTheFaceShowsTheSunkenBevelForSixHundredMilliseconds) {
  const Button& b = buttons[kDealButton];
  DrawRaised(b);
  const auto raised = Screen();
  const auto start = machine.NowMs();
  PressAnimation(b.x, b.y, b.w, b.h);
  EXPECT_EQ(machine.NowMs() - start, 600u);
  // The animation is silent even with the sound switched on: the click belongs to PressButton.
  EXPECT_EQ(machine.TakeTones(), "");
  // The press takes heap memory while it runs and must have given all of it back by now.
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  // The face moved one pixel right and down.
  for (int y = b.y + 2; y <= b.y + b.h - 4; ++y) {
    for (int x = b.x + 2; x <= b.x + b.w - 4; ++x) {
      // The snapshot is stored row by row, so pixel (x, y) is at y * width + x. The loops stop at
      // w - 4 and h - 4 so that the shifted pixel still falls inside the sunken bevel.
      ASSERT_EQ(bgi::GetPixel(x + 1, y + 1), raised[y * bgi::kScreenWidth + x]) << x << "," << y;
    }
  }
  EXPECT_EQ(bgi::GetPixel(b.x, b.y), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(b.x + 1, b.y + 1), bgi::DarkGray);
  EXPECT_EQ(bgi::GetPixel(b.x + b.w, b.y + b.h), bgi::White);
  EXPECT_EQ(bgi::GetPixel(b.x + b.w - 1, b.y + b.h - 1), bgi::White);
}

TEST_F(ButtonsTest, AFrameThatPressesOneButtonChangesExactlyItsRectangle) {
  // A backend shows only the rectangle the graphics layer reports: the press of Deal and its
  // redraw change nothing else, and nothing outside reaches the window.
  DrawButtons();
  const Button& b = buttons[kDealButton];
  const bgi::FrameRect button{b.x, b.y, b.w + 1, b.h + 1};
  // Taking the rectangle also resets it; this throws away what DrawButtons changed.
  bgi::TakeChangedRect();
  bgi::FrameRect whilePressed;
  // 300 ms is halfway through the 600 ms press, after the sinking and before the redraw, so the
  // two changes are told apart.
  machine.At(machine.NowMs() + 300, [&] { whilePressed = bgi::TakeChangedRect(); });
  PressButton(b);
  EXPECT_EQ(whilePressed, button);
  EXPECT_EQ(bgi::TakeChangedRect(), button);  // the redraw
  EXPECT_TRUE(bgi::TakeChangedRect().Empty());
}

class PressTest : public ButtonsTest,
                  public ::testing::WithParamInterface<std::tuple<bool, ButtonId>> {};

TEST_P(PressTest, ClicksWhilePressedAndLooksAsBeforeAfterwards) {
  const auto [sound, id] = GetParam();
  game.soundSwitch = sound;
  const Button& b = buttons[id];
  DrawRaised(b);
  const auto raised = Screen();
  bool pressedDuringClick = false;
  const auto start = machine.NowMs();
  // The click sounds from 600 to 630 ms, so 615 is in its middle. With the sound off the press
  // ends at 600, before this look, which is why the flag is checked only with sound.
  machine.At(start + 615, [&] { pressedDuringClick = bgi::GetPixel(b.x, b.y) == bgi::DarkGray; });
  PressButton(b);
  EXPECT_EQ(machine.NowMs() - start, sound ? 630u : 600u);
  EXPECT_EQ(machine.TakeTones(), sound ? "200/30" : "");
  if (sound) {
    EXPECT_TRUE(pressedDuringClick);
  }
  EXPECT_TRUE(screen_test::SameScreen(raised, Screen()));
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(kQuitButton, kStayButton,
                                                              kWagerUp100Button, kOkButton)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, ButtonId>>& info) {
                           return std::string(kButtonNames[std::get<1>(info.param)]) +
                                  (std::get<0>(info.param) ? "SoundOn" : "SoundOff");
                         });

TEST_F(ButtonsTest, PressWithoutHeapStopsTheProgramWithNothingPressed) {
  const Button& b = buttons[kTakeButton];
  DrawRaised(b);
  const auto raised = Screen();
  // With no heap left the press cannot get its memory, and the program must stop before it draws,
  // waits or clicks.
  dos::SetHeapLimit(0);
  const auto start = machine.NowMs();
  try {
    PressButton(b);
    FAIL() << "the program went on";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  // Exactly the five seconds of the out-of-memory stop: a press begun first would have added its
  // 600 ms.
  EXPECT_EQ(machine.NowMs() - start, 5000u);
  EXPECT_EQ(machine.TakeTones(), "");
  // Only the stop's message at the top of the screen may differ; a change from row 12 down would
  // mean the button was touched.
  for (auto [x, y] : table_test::Differences(raised, Screen())) ASSERT_LT(y, 12) << x;
}

}  // namespace
