#include "game/control/program.h"

#include <string>

#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/control/key_reading.h"
#include "game/control/main_loop_watch.h"
#include "game/control/shutdown.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/mouse_driver.h"
#include "tests/support/headless_test.h"

namespace {

class ProgramTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    platform::TakeCloseRequest();   // none left from another test
  }
  // Runs f, which must end the program; returns the exit code.
  template <typename F>
  int ExitCodeOf(F f) {
    try {
      f();
    } catch (const headless::ProgramExit& e) {
      return e.code;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
};

TEST_F(ProgramTest, CommandLineSwitchesNeedExactlySixCharactersAndExactCase) {
  struct Case {
    const char* argument;
    bool debug, cheat;
  };
  for (Case c :
       {Case{"/DEBUG", true, false}, Case{"/CHEAT", false, true}, Case{"/debug", false, false},
        Case{"/Cheat", false, false}, Case{"/CHEATS", false, false}, Case{"/CHEA", false, false},
        Case{"", false, false}, Case{"DEBUG/", false, false}}) {
    game.debugMode = false;
    game.cheatMode = true;  // always written, even when the switch is not there
    ReadCommandLine(c.argument);
    EXPECT_EQ(game.debugMode, c.debug) << c.argument;
    EXPECT_EQ(game.cheatMode, c.cheat) << c.argument;
  }
}

TEST_F(ProgramTest, OnlyTheFirstArgumentIsLookedAt) {
  dos::SetCommandLine({"/CHEAT", "/DEBUG"});
  ReadCommandLine(dos::FirstArgument());
  EXPECT_TRUE(game.cheatMode);
  EXPECT_FALSE(game.debugMode);
}

TEST_F(ProgramTest, StartupInitialisationFillsTheRecordForTheFirstDeal) {
  InitGraphics();
  game.mouseDispatchResult = true;
  StartupInitialisation();
  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.wager, 10);
  EXPECT_EQ(game.savedWager, 0);  // the reset ran before the wager was set
  EXPECT_TRUE(game.soundSwitch);
  EXPECT_FALSE(game.splitActive || game.pairDealt || game.reshufflePending);
  EXPECT_FALSE(game.mouseDispatchResult);
  EXPECT_EQ(game.shoeIndex, 1);
  EXPECT_EQ(game.playerSlot, 1);
  EXPECT_EQ(game.hand1Slot, 2);
  EXPECT_EQ(dos::PortValue(0x3D9), 0);
}

TEST_F(ProgramTest, TextCursorShapes) {
  SetTextCursor(false);
  EXPECT_EQ(dos::CursorShape(), 0x0D00);
  EXPECT_FALSE(dos::CursorVisible());
  SetTextCursor(true);
  EXPECT_EQ(dos::CursorShape(), 0x0607);
  EXPECT_TRUE(dos::CursorVisible());
}

TEST_F(ProgramTest, ShutdownLeavesACleanTextScreenAndEndsWithCodeZero) {
  InitGraphics();
  MouseStartup();
  ShowMousePointer();
  SetTextCursor(false);
  dos::PortWrite(0x3D9, 5);
  crt::TextColor(14);
  crt::TextBackground(1);
  crt::Write("left over");
  EXPECT_EQ(ExitCodeOf([] { ShutdownSequence(); }), 0);
  EXPECT_EQ(dos::CursorShape(), 0x0607);
  EXPECT_EQ(dos::PortValue(0x3D9), 0);
  EXPECT_EQ(crt::CurrentTextAttr(), 0x0F);
  EXPECT_EQ(crt::WhereX(), 1);
  EXPECT_EQ(crt::WhereY(), 25);
  for (int row = 1; row <= crt::kTextRows; ++row) {
    for (int column = 1; column <= crt::kTextColumns; ++column) {
      ASSERT_EQ(crt::TextAt(column, row).ch, ' ') << column << "," << row;
      ASSERT_EQ(crt::TextAt(column, row).attr, 0x0F) << column << "," << row;
    }
  }
  EXPECT_FALSE(mousedrv::HandlerInstalled());
  EXPECT_FALSE(mousedrv::PointerVisible());
}

TEST_F(ProgramTest, OutOfMemoryStopWritesItsLineWaitsFiveSecondsAndEndsNormally) {
  InitGraphics();
  const std::uint64_t start = machine.NowMs();
  EXPECT_EQ(ExitCodeOf([] { OutOfMemoryStop(); }), 0);
  EXPECT_EQ(machine.NowMs() - start, 5000u);
  int lit = 0;
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 1 + 27 * 8; ++x) lit += bgi::GetPixel(x, y) == bgi::White;
  EXPECT_GT(lit, 100);
}

TEST_F(ProgramTest, ExtendedKeysBecomeXAndLeaveNoSecondByte) {
  crt::PushExtendedKey(0x48);  // Up: its scan code is the letter H
  ReadKeyIntoLatch();
  EXPECT_EQ(game.keyLatch, kNoCommand);
  EXPECT_FALSE(crt::KeyPressed());
  crt::PushKey('h');
  ReadKeyIntoLatch();
  EXPECT_EQ(game.keyLatch, 'h');
}

// The main loop only ends through the shutdown sequence: the keys below open the exit
// confirmation, cancel it, and confirm it.
TEST_F(ProgramTest, MainLoopRunsKeysUntilOkEndsTheProgram) {
  InitGraphics();
  StartupInitialisation();
  for (char key : {'o', char(kEscape), char(kEscape), 'Q', 'k'}) crt::PushKey(key);
  EXPECT_EQ(ExitCodeOf([] { MainLoop(); }), 0);
  EXPECT_FALSE(game.soundSwitch);
}

TEST_F(ProgramTest, ExtendedKeysAndEnterDoNothingInTheMainLoop) {
  InitGraphics();
  StartupInitialisation();
  crt::PushExtendedKey(0x48);  // Up, whose scan code would be Help
  crt::PushExtendedKey(0x3B);  // F1
  crt::PushKey('\r');
  crt::PushKey('\b');
  machine.TakeTones();
  bool opened = false;
  machine.onIdle = [&] {
    if (!opened) {
      opened = true;
      crt::PushKey('q');
      crt::PushKey('k');
    }
  };
  const std::uint64_t start = machine.NowMs();
  EXPECT_EQ(ExitCodeOf([] { MainLoop(); }), 0);
  // The first sound is Quit's click: nothing before it pressed a button.
  EXPECT_EQ(machine.TakeTones().rfind("200/30", 0), 0u);
  EXPECT_LT(machine.NowMs() - start, 1500u);  // two presses of 600 ms and the polling
}

TEST_F(ProgramTest, ClosingTheWindowAsksAndClosingAgainAnswersOk) {
  InitGraphics();
  StartupInitialisation();
  platform::RequestClose();
  bool askedAgain = false;
  machine.onIdle = [&] {
    if (game.state == state::kExitConfirmation && !askedAgain) {
      askedAgain = true;
      platform::RequestClose();
    }
  };
  EXPECT_EQ(ExitCodeOf([] { MainLoop(); }), 0);
  EXPECT_TRUE(askedAgain);
}

// A click and a key pending in the same pass: the click's command first, then the key's.
TEST_F(ProgramTest, APendingClickRunsBeforeAWaitingKey) {
  InitGraphics();
  StartupInitialisation();
  MouseStartup();
  mouseLatch.conditionMask = 2;  // on Deal
  mouseLatch.x = 390;
  mouseLatch.y = 100;
  crt::PushKey('t');
  bool checked = false;
  machine.onIdle = [&] {
    if (checked) return;
    checked = true;
    // Dealt two, then took a third (the key first would have been refused before the deal).
    EXPECT_EQ(game.playerSlot, 4);
    crt::PushKey('q');
    crt::PushKey('k');
  };
  EXPECT_EQ(ExitCodeOf([] { MainLoop(); }), 0);
  EXPECT_TRUE(checked);
}

// The random session and the fuzzer count a look as between commands only when the main
// loop says so: a window's wait, inside a command, must not.
int mainLoopLooks = 0;

TEST_F(ProgramTest, TheMainLoopTellsItsLooksAndAWindowsWaitDoesNot) {
  InitGraphics();
  StartupInitialisation();
  mainLoopLooks = 0;
  SetMainLoopListener([] { ++mainLoopLooks; });
  int idle = 0, looksWhenHelpOpened = -1, looksInHelp = -1;
  machine.onIdle = [&] {
    ++idle;
    if (idle == 20) {
      EXPECT_GE(mainLoopLooks, 19);  // each pass of the idle main loop told its look
      crt::PushKey('h');
    } else if (idle == 21) {
      looksWhenHelpOpened = mainLoopLooks;
    } else if (idle == 60) {
      looksInHelp = mainLoopLooks;  // forty idle turns in the Help window's wait
      crt::PushKey(kEscape);        // page 2
      crt::PushKey(kEscape);        // page 3
      crt::PushKey(kEscape);        // the table again
      crt::PushKey('q');
      crt::PushKey('k');
    }
  };
  EXPECT_EQ(ExitCodeOf([] { MainLoop(); }), 0);
  SetMainLoopListener(nullptr);
  EXPECT_GE(looksWhenHelpOpened, 0);
  EXPECT_EQ(looksInHelp, looksWhenHelpOpened);
}

}  // namespace
