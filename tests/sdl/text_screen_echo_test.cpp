/*
 * Checks how a text screen, read one character at a time, becomes lines for the terminal.
 */
#include "game/platform/sdl/text_screen_echo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// A text screen holding the given rows (1-based), blank elsewhere.
std::string Lines(const std::map<int, std::string>& rows) {
  return sdl::TextScreenLines([&](int column, int row) {
    auto it = rows.find(row);
    // Columns count from 1, and those past the end of a row read as blanks.
    if (it == rows.end() || column > static_cast<int>(it->second.size())) return ' ';
    return it->second[column - 1];
  });
}

TEST(TextScreenLines, BlankScreenPrintsNothing) { EXPECT_EQ(Lines({}), ""); }

TEST(TextScreenLines, FromFirstToLastWrittenRowTrailingBlanksCut) {
  EXPECT_EQ(Lines({{1, ""}, {2, "SmallFont : Font not found   "}}), "SmallFont : Font not found\n");
  // Blank row 4 stays as an empty line because it lies between written rows; row 25 is cut.
  EXPECT_EQ(Lines({{3, "  A"}, {5, "B"}, {25, ""}}), "  A\n\nB\n");
}

TEST(TextScreenLines, ControlBytesCannotDriveTheTerminal) {
  // Escape and bell turn to blanks, and the bell's blank is then cut as trailing.
  EXPECT_EQ(Lines({{1, "a\x1B[2Jb\x07"}}), "a [2Jb\n");
  EXPECT_EQ(Lines({{1, "\xB0x"}}), "?x\n");
}

}  // namespace
