#include "game/control/program.h"

#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/control/key_reading.h"
#include "game/control/main_loop_watch.h"
#include "game/control/shutdown.h"
#include "game/display/buttons.h"
#include "game/display/layout.h"
#include "game/input/hit_test.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/rules/shoe.h"
#include "game/screens/about.h"

namespace {

void InitialiseGraphics() {
  game.graphDriver = bgi::VGA;
  game.graphMode = bgi::VGAHi;
  int driver = game.graphDriver;
  int mode = game.graphMode;
  bgi::InitGraph(driver, mode, "");
  // The result is not looked at: the program goes on as if the mode were set.
}

}  // namespace

void ReadCommandLine(std::string_view firstArgument) {
  game.cheatMode = false;
  if (firstArgument.size() == 6) {
    game.debugMode = firstArgument == "/DEBUG";
    game.cheatMode = firstArgument == "/CHEAT";
  }
}

void StartupInitialisation() {
  game.reshufflePending = false;
  SetUpPictures();
  game.mouseDispatchResult = false;
  game.state = state::kWaitingForDeal;
  SeedRandom(dos::TimeOfDay());
  dos::PortWrite(kColourSelectPort, 0);
  NewDealReset();
  game.score = 0;
  game.soundSwitch = true;
  game.wager = 10;
  game.reshufflePending = false;
  game.splitActive = false;
  game.pairDealt = false;
  game.shoeIndex = 1;
  BuildShoe();
  Shuffle(52);
  SetButtonPositions();
}

void ProgramStart() {
  // A registration that fails ends the program here, with its console line and code 1.
  RegisterFontsAndDrivers();
  SetTextCursor(false);
  InitialiseGraphics();
  ReadCommandLine(dos::FirstArgument());
  StartupInitialisation();
  Shuffle(52);  // the second full shuffle before the first deal
  MouseStartup();
  DrawScreenAtStartup();
  ShowAboutWindow();  // waits for the player before play begins
  ShowMousePointer();
  MainLoop();
}

void MainLoop() {
  while (true) {
    crt::DelayBeforeLook(10);
    // Closing the window asks the same question as Quit.
    if (platform::TakeCloseRequest()) {
      game.keyLatch = 'Q';
      HideMousePointer();
      KeyboardMapping(game.keyLatch);
      ShowMousePointer();
      continue;
    }
    if (mouseLatch.conditionMask != 0) HideMousePointer();
    game.mouseDispatchResult = MousePoll(DispatchCommand);
    ShowMousePointer();
    TellMainLoopLook();
    if (!crt::KeyPressed() && !game.mouseDispatchResult) continue;
    if (!game.mouseDispatchResult) {
      ReadKeyIntoLatch();
      HideMousePointer();
      KeyboardMapping(game.keyLatch);
      ShowMousePointer();
    }
  }
}
