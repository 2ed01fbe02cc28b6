// The table in words, for whatever reads it to a player who cannot see it (the page's
// screen-reader view, speech): the message line, each hand's cards by name with its total,
// the wager, the score and the sound switch, as the table shows them, then the text of the
// pop-up window open over it, if any. It reads the game's state and knows no platform.
#pragma once

#include <string>
#include <vector>

#include "game/display/window_watch.h"

// window and page: the pop-up window the game last told of (None once it has closed).
std::vector<std::string> TableViewLines(OpenWindow window = OpenWindow::None, int page = 0);
