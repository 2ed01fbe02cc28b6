/*
 * Turns a grid of character cells into plain lines and prints them when standard output is a
 * terminal. TextScreenLines reads through a callback, and EchoTextScreenToTerminal supplies the
 * console's cells.
 */
#include "game/platform/sdl/text_screen_echo.h"

#include <unistd.h>

#include <cstdio>

#include "game/platform/console.h"

namespace sdl {

std::string TextScreenLines(const std::function<char(int column, int row)>& cell) {
  std::string lines;
  std::string pendingBlankRows;
  bool started = false;
  for (int row = 1; row <= crt::kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= crt::kTextColumns; ++column) {
      char c = cell(column, row);
      // Control bytes would drive the terminal, and bytes past ASCII are not UTF-8.
      auto u = static_cast<unsigned char>(c);
      line.push_back(u < 0x20 ? ' ' : u >= 0x7F ? '?' : c);
    }
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      if (started) pendingBlankRows += '\n';
      continue;
    }
    // Blank rows are held back until a later row has text: "A", blank, "B", blank gives
    // "A\n\nB\n".
    lines += pendingBlankRows;
    pendingBlankRows.clear();
    lines += line;
    lines += '\n';
    started = true;
  }
  return lines;
}

void EchoTextScreenToTerminal() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::string lines =
      TextScreenLines([](int column, int row) { return crt::TextAt(column, row).ch; });
  std::fputs(lines.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace sdl
