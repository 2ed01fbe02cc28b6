// The end of the program: back to the text screen, and the stop for want of memory.
#pragma once

#include <cstdint>

// The colour adapter's colour-select register (the border colour): 0 at start and at the end.
constexpr std::uint16_t kColourSelectPort = 0x3D9;

// INT 10h cursor shape: the normal underline, or none.
void SetTextCursor(bool visible);
// Back to a cleared white-on-black text screen with the cursor on the last line; exit code 0.
[[noreturn]] void ShutdownSequence();
// "Error: Not Enough Memory!!!" at the top-left corner, 5000 ms, then the shutdown sequence.
[[noreturn]] void OutOfMemoryStop();
