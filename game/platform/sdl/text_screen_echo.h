// The 80 x 25 text screen as the lines a terminal should show when the game has ended.
#pragma once

#include <functional>
#include <string>

namespace sdl {

// The rows from the first to the last one holding anything but blanks, trailing blanks cut,
// each ending in a line feed; empty when the whole screen is blank. cell(column, row) is
// 1-based.
std::string TextScreenLines(const std::function<char(int column, int row)>& cell);

// Writes the console's text screen to standard output if that is a terminal.
void EchoTextScreenToTerminal();

}  // namespace sdl
