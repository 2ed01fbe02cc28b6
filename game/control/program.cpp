#include "game/control/program.h"

#include "game/control/dispatcher.h"
#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/display/layout.h"
#include "game/input/hit_test.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/rules/shoe.h"

namespace {

constexpr std::uint16_t kCursorNormal = 0x0607;  // scan lines 6 to 7
constexpr std::uint16_t kCursorNone = 0x0D00;    // first line after the last: nothing shown
constexpr std::uint16_t kColourSelectPort = 0x3D9;

void InitialiseGraphics() {
  game.graphDriver = bgi::VGA;
  game.graphMode = bgi::VGAHi;
  int driver = game.graphDriver;
  int mode = game.graphMode;
  bgi::InitGraph(driver, mode, "");
  // The result is not looked at: the program goes on as if the mode were set.
}

}  // namespace

void SetTextCursor(bool visible) { dos::SetCursorShape(visible ? kCursorNormal : kCursorNone); }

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
  NewDealReset(false);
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
  DrawScreenAtStartup();  // ends with the About window, which waits for the player
  ShowMousePointer();
  MainLoop();
}

void ReadKeyIntoLatch() {
  game.keyLatch = crt::ReadKey();
  if (game.keyLatch == 0 && crt::KeyPressed()) {
    crt::ReadKey();
    game.keyLatch = kNoCommand;
  }
}

void MainLoop() {
  while (true) {
    crt::Delay(10);
    // Closing the window asks the same question as Quit.
    if (platform::TakeCloseRequest()) {
      game.keyLatch = 'Q';
      HideMousePointer();
      KeyboardMapping(game.keyLatch);
      ShowMousePointer();
      continue;
    }
    if (mouseLatch.conditionMask != 0) HideMousePointer();
    game.mouseDispatchResult = MousePoll();
    ShowMousePointer();
    if (!crt::KeyPressed() && !game.mouseDispatchResult) continue;
    if (!game.mouseDispatchResult) {
      ReadKeyIntoLatch();
      HideMousePointer();
      KeyboardMapping(game.keyLatch);
      ShowMousePointer();
    }
  }
}

void ShutdownSequence() {
  if (mousePresent) MouseShutdown();
  HideMousePointer();
  bgi::CloseGraph();
  bgi::RestoreCrtMode();
  SetTextCursor(true);
  dos::PortWrite(kColourSelectPort, 0);
  crt::Window(1, 1, 80, 25);
  crt::TextColor(bgi::White);
  crt::TextBackground(bgi::Black);
  crt::ClrScr();
  crt::GotoXY(1, 25);
  dos::Halt(0);
}

void OutOfMemoryStop() {
  // In the colour and style in force, whatever was being drawn.
  bgi::OutTextXY(1, 1, "Error: Not Enough Memory!!!");
  crt::Delay(5000);
  ShutdownSequence();
}
