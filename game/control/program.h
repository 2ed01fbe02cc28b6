// Program start, the main loop and the shutdown sequence.
#pragma once

// Runs the game from its first step; ends only through dos::Halt.
[[noreturn]] void ProgramStart();
[[noreturn]] void ShutdownSequence();
// "Error: Not Enough Memory!!!" at the top-left corner, 5000 ms, then the shutdown sequence.
[[noreturn]] void OutOfMemoryStop();
void SetTextCursor(bool visible);
