// The table in words, for the page's screen-reader view: the message line, each hand's
// cards by name with its total, the wager, the score and the sound switch, as the table
// shows them, then the text of the pop-up window open over it, if any. Part of the web page's
// composition root (with main.cpp), the one place of the page that reads the game's state.
#pragma once

#include <string>
#include <vector>

#include "game/display/window_watch.h"

namespace web {

// window and page: the pop-up window the game last told of (None once it has closed).
std::vector<std::string> TableViewLines(OpenWindow window = OpenWindow::None, int page = 0);

}  // namespace web
