// Program start, the main loop and the shutdown sequence.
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
[[noreturn]] void ShutdownSequence();
// "Error: Not Enough Memory!!!" at the top-left corner, 5000 ms, then the shutdown sequence.
[[noreturn]] void OutOfMemoryStop();
// INT 10h cursor shape: the normal underline, or none.
void SetTextCursor(bool visible);
// Reads a key into the key latch; the second byte of an extended key is thrown away and
// the latch becomes 'X', which no command has.
void ReadKeyIntoLatch();
