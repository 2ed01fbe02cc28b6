// Each pop-up window tells a listener what it shows once it is drawn and before it waits,
// and tells None once the table is back; the table and the game go on as without one.
#include "game/display/window_watch.h"

#include <functional>
#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/rules/card_word.h"
#include "game/rules/deal.h"
#include "game/screens/about.h"
#include "game/screens/developer_modes.h"
#include "game/screens/info_pages.h"
#include "tests/support/case_name.h"
#include "tests/support/screen.h"
#include "tests/support/table_window_test.h"

namespace {

// What the listener and the waits saw, in order: "About", "Help 2", "None", and "wait"
// for every wait the window started.
std::vector<std::string> seen;
// Whether the table above the message window (which keeps the window's prompt) was back
// when None was told.
bool tableBackAtNone = false;
std::vector<std::uint8_t> tableBefore;

std::vector<std::uint8_t> TableAboveMessages() {
  std::vector<std::uint8_t> screen = screen_test::Screen();
  screen.resize(640 * 430);
  return screen;
}

std::string Name(OpenWindow window) {
  switch (window) {
    case OpenWindow::None:
      return "None";
    case OpenWindow::Help:
      return "Help";
    case OpenWindow::Rules:
      return "Rules";
    case OpenWindow::About:
      return "About";
    case OpenWindow::SixCard:
      return "SixCard";
    case OpenWindow::CheatCard:
      return "CheatCard";
  }
  return "?";
}

void Listen(OpenWindow window, int page) {
  seen.push_back(Name(window) + (page != 0 ? " " + std::to_string(page) : ""));
  if (window == OpenWindow::None) {
    tableBackAtNone = TableAboveMessages() == tableBefore;
  }
}

struct WindowCase {
  const char* name;
  std::function<void()> show;
  std::vector<std::string> told;
};

class WindowWatchTest : public TableWindowTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    TableWindowTest::SetUp();
    seen.clear();
    tableBackAtNone = false;
    tableBefore = TableAboveMessages();
    SetWindowListener(Listen);
  }
  void TearDown() override {
    SetWindowListener(nullptr);
    TableWindowTest::TearDown();
  }
};

TEST_P(WindowWatchTest, EachWindowIsToldBeforeItWaitsAndNoneOnceTheTableIsBack) {
  machine.onIdle = [] {
    seen.push_back("wait");
    crt::PushKey(' ');
  };
  GetParam().show();
  machine.onIdle = nullptr;
  EXPECT_EQ(seen, GetParam().told);
  EXPECT_TRUE(tableBackAtNone);
  EXPECT_FALSE(crt::KeyPressed());
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowWatchTest,
    ::testing::Values(WindowCase{"About", ShowAboutWindow, {"About", "wait", "None"}},
                      WindowCase{"Help",
                                 ShowHelpPages,
                                 {"Help 1", "wait", "Help 2", "wait", "Help 3", "wait", "None"}},
                      WindowCase{"Rules",
                                 ShowRulesPages,
                                 {"Rules 1", "wait", "Rules 2", "wait", "Rules 3", "wait", "None"}},
                      WindowCase{"SixCard", ShowSixCardWindow, {"SixCard", "wait", "None"}},
                      WindowCase{"CheatCard",
                                 [] {
                                   game.cheatMode = true;
                                   CheatModeHook();
                                 },
                                 {"CheatCard", "wait", "None"}}),
    NameFromRow{});

}  // namespace
