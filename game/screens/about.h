// The About window: name, version and maker over an ace and a jack of spades.
#pragma once

#include <string_view>

void ShowAboutWindow();

// The window's text as drawn, one line each (1 to 4), leading blanks included; empty
// outside them.
std::string_view AboutLine(int line);
