// Program start and the main loop.
#pragma once

#include <string_view>

// Runs the game from its first step; ends only through dos::Halt.
[[noreturn]] void ProgramStart();
// Fills the game record for the first deal, builds and shuffles the shoe, places the buttons.
void StartupInitialisation();
// debugMode and cheatMode from the first command-line argument.
void ReadCommandLine(std::string_view firstArgument);
// Polls the mouse and the keyboard every 10 ms; never returns.
[[noreturn]] void MainLoop();
