#include "game/screens/about.h"

#include <vector>

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/control/program.h"
#include "game/display/card_faces.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/case_name.h"
#include "tests/support/screen.h"
#include "tests/support/table_window_test.h"

namespace {

class AboutTest : public TableWindowTest {};

struct Input {
  const char* name;
  std::function<void()> deliver;
};

class AboutCloseTest : public AboutTest, public ::testing::WithParamInterface<Input> {};

TEST_P(AboutCloseTest, AKeyOrAnyClickClosesItAndTheTableComesBack) {
  const std::vector<std::uint8_t> before = Screen();
  int waits = 0;
  bool aceShown = false;
  machine.onIdle = [&] {
    // The ace's white face shows left of the jack.
    int white = 0;
    for (int y = 260; y < 340; ++y)
      for (int x = 270; x < 310; ++x) white += bgi::GetPixel(x, y) == bgi::White;
    aceShown = white > 1000;
    ++waits;
    GetParam().deliver();
  };
  ShowAboutWindow();
  machine.onIdle = nullptr;
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(aceShown);
  EXPECT_FALSE(crt::KeyPressed());
  EXPECT_EQ(game.keyLatch, kNoCommand);  // the key is not carried out as a command
  EXPECT_EQ(mouseLatch.conditionMask, 0);
  EXPECT_TRUE(screen_test::SameScreen(before, Screen()));
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  EXPECT_EQ(lastMessage, msg::kPressToContinue);
}

INSTANTIATE_TEST_SUITE_P(
    EveryInput, AboutCloseTest,
    ::testing::Values(Input{"key", [] { crt::PushKey('b'); }},
                      Input{"extended key", [] { crt::PushExtendedKey(0x48); }},
                      Input{"left press", [] { mousedrv::DeliverEvent(2, 1, 390, 100); }},
                      Input{"right release", [] { mousedrv::DeliverEvent(16, 0, 390, 100); }}),
    NameFromRow{});

// The name, the version and the maker, in black at x 235 with their leading blanks, on
// the grey of the text panel; the credit line between them is free to word.
TEST_F(AboutTest, ItNamesTheProgramItsVersionAndItsMaker) {
  auto band = [](int y) {
    std::vector<std::uint8_t> pixels;
    for (int row = y; row < y + 8; ++row)
      for (int x = 222; x <= 418; ++x) pixels.push_back(bgi::GetPixel(x, row));
    return pixels;
  };
  std::vector<std::vector<std::uint8_t>> shown;
  bool creditInked = false;
  machine.onIdle = [&] {
    for (int y : {200, 210, 230}) shown.push_back(band(y));
    for (std::uint8_t pixel : band(220)) creditInked = creditInked || pixel == bgi::Black;
    crt::PushKey(' ');
  };
  ShowAboutWindow();
  machine.onIdle = nullptr;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(creditInked);
  const std::pair<int, const char*> lines[] = {
      {200, "      Cardovan"}, {210, "     Version 3.1"}, {230, "   Brennick"}};
  for (std::size_t i = 0; i < 3; ++i) {
    bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
    bgi::Bar(222, lines[i].first, 418, lines[i].first + 7);
    bgi::SetColor(bgi::Black);
    bgi::OutTextXY(235, lines[i].first, lines[i].second);
    EXPECT_TRUE(band(lines[i].first) == shown[i]) << lines[i].second;
  }
}

// A natural in the black card box: the ace of spades, and the jack of spades over its
// right part.
TEST_F(AboutTest, ItShowsTheAceAndJackOfSpadesInItsCardBox) {
  auto box = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = 250; y <= 351; ++y)
      for (int x = 260; x <= 375; ++x) pixels.push_back(bgi::GetPixel(x, y));
    return pixels;
  };
  std::vector<std::uint8_t> shown;
  machine.onIdle = [&] {
    shown = box();
    crt::PushKey(' ');
  };
  ShowAboutWindow();
  machine.onIdle = nullptr;
  FramedPanel(260, 250, 115, 101, false, false, bgi::Black, "", nullptr, nullptr);
  DrawCardFace('A', 3, 270, 260);
  DrawCardFace('J', 3, 310, 260);
  EXPECT_TRUE(box() == shown);
}

TEST_F(AboutTest, AnEventAlreadyInTheLatchClosesItAtOnce) {
  mouseLatch.conditionMask = 16;
  crt::PushKey('q');
  ShowAboutWindow();
  EXPECT_TRUE(crt::KeyPressed());  // the key is left for the main loop
  EXPECT_EQ(mouseLatch.conditionMask, 0);
}

}  // namespace
