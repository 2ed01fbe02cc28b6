// The Help and Rules pages: three pages of text in one window, turned by any key or click.
#pragma once

#include <string_view>

void ShowHelpPages();
void ShowRulesPages();

// A page line as stored: its leading blanks are part of it (each moves the text 8 pixels).
// page 1..3, line 1..14; empty for a blank line. Help and Rules differ only on page 1, line 1.
std::string_view InfoPageLine(bool help, int page, int line);
