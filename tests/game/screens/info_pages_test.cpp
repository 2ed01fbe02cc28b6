#include "game/screens/info_pages.h"

#include <string>
#include <vector>

#include "game/control/game_record.h"
#include "game/control/program.h"
#include "game/display/layout.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/headless_test.h"

namespace {

class InfoPagesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    InitGraphics();
    StartupInitialisation();
    MouseStartup();
    DrawTable();
    // The prompt stays on the message line afterwards; with it there already, the whole
    // screen must come back as it was.
    ShowMessage(17);
  }
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* fb = bgi::FrameBuffer();
    return {fb, fb + bgi::kScreenWidth * bgi::kScreenHeight};
  }
  // Black pixels of the text line at y, from x 65 to 560.
  static int InkOnLine(int y) {
    int ink = 0;
    for (int row = y; row < y + 8; ++row)
      for (int x = 62; x <= 560; ++x) ink += bgi::GetPixel(x, row) == bgi::Black;
    return ink;
  }
};

TEST_F(InfoPagesTest, ThreeInputsOfAnyKindCloseTheWindowAndTheTableComesBack) {
  using Show = void (*)();
  for (Show show : {Show{ShowHelpPages}, Show{ShowRulesPages}}) {
    const std::vector<std::uint8_t> before = Screen();
    int waits = 0;
    std::vector<int> welcomeInk;
    machine.onIdle = [&] {
      // Each call finds the window waiting on its next page.
      welcomeInk.push_back(InkOnLine(140));
      ++waits;
      if (waits == 1) crt::PushKey('h');  // turns the page, does not reopen Help
      if (waits == 2) mousedrv::DeliverEvent(16, 0, 5, 5);
      if (waits == 3) crt::PushExtendedKey(0x50);
    };
    show();
    machine.onIdle = nullptr;
    EXPECT_EQ(waits, 3);
    EXPECT_FALSE(crt::KeyPressed());
    EXPECT_EQ(mouseLatch.conditionMask, 0);
    EXPECT_TRUE(Screen() == before);
    EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
    EXPECT_EQ(lastMessage, 17);
    ASSERT_EQ(welcomeInk.size(), 3u);
    // Help welcomes the player on page 1; Rules leaves that line blank.
    EXPECT_EQ(welcomeInk[0] > 0, show == ShowHelpPages);
    EXPECT_GT(welcomeInk[1], 0);  // page 2's first rule
  }
}

TEST_F(InfoPagesTest, ARightReleaseLeftInTheLatchDoesNotSkipPageOne) {
  mouseLatch.conditionMask = 16;
  int waits = 0;
  machine.onIdle = [&] {
    ++waits;
    crt::PushKey(' ');
  };
  ShowHelpPages();
  machine.onIdle = nullptr;
  EXPECT_EQ(waits, 3);
}

TEST_F(InfoPagesTest, PageLinesKeepTheirLeadingBlanks) {
  EXPECT_EQ(InfoPageLine(true, 1, 1), "                     Welcome to Cardovan");
  EXPECT_EQ(InfoPageLine(false, 1, 1), "");
  EXPECT_EQ(InfoPageLine(true, 1, 10), "    in the hand.");
  EXPECT_EQ(InfoPageLine(false, 2, 13), "10: BlackJacks are paid at 1.5 times the bet.");
  EXPECT_EQ(InfoPageLine(true, 3, 9), "                     Good Luck!!!");
  EXPECT_EQ(InfoPageLine(true, 4, 1), "");
  EXPECT_EQ(InfoPageLine(true, 1, 15), "");
}

TEST_F(InfoPagesTest, WithoutHeapForTheWindowTheProgramStopsAfterFiveSeconds) {
  dos::SetHeapLimit(61913);
  const std::uint64_t start = machine.NowMs();
  try {
    ShowHelpPages();
    ADD_FAILURE() << "Help opened";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(machine.NowMs() - start, 5000u);
}

}  // namespace
