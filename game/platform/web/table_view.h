// The table in words, for the page's screen-reader view: the message line, each hand's
// cards by name with its total, the wager, the score and the sound switch, as the table
// shows them. Part of the web page's composition root (with main.cpp), the one place of the
// page that reads the game's state.
#pragma once

#include <string>
#include <vector>

namespace web {

std::vector<std::string> TableViewLines();

}  // namespace web
