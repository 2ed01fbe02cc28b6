// What the output lines print: the record dump, the text screen and the PNG screenshot.
#pragma once

#include <cstdint>
#include <string>

namespace script {

// One line of JSON: every field of the game record under its name, and the machine's
// view of the mouse, the pointer, the text cursor, the heap and the text style.
std::string DumpRecord(std::uint64_t timeMs);
// The 80 x 25 text screen, one line per row, trailing blanks cut.
std::string TextScreen();
// The screen as a 640 x 480 palette PNG in the standard palette; false (with a reason)
// when the file cannot be written.
bool WriteScreenshot(const std::string& file, std::string& error);

}  // namespace script
