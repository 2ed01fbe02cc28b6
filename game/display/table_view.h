// The table in words, for whatever reads it to a player who cannot see it (the page's
// screen-reader view, speech): the message line, each hand's cards by name with its total
// and the result its badge shows, the wager, the score and the sound switch, as the table
// shows them, the commands that can be given now, then the text of the pop-up window open
// over it, if any. It reads the game's state and knows no platform.
#pragma once

#include <string>
#include <vector>

#include "game/display/window_watch.h"

struct HandView {
  std::string label;               // "Players Hand", "Hand 1", "Hand 2" or "House"
  std::vector<std::string> cards;  // by name, in the order laid
  int total = 0;                   // as the hand's total field shows it
  std::string result;              // as its badge shows it ("Winner 15", "Loser -10", "Push")
};

struct TableView {
  std::string message;          // the message line's text, without its blanks
  std::vector<HandView> hands;  // the player's hand or hands, then the house
  int wager = 0;
  std::string score;
  bool sound = false;
  std::string commands;  // the play commands open now with their keys; empty in a window
  bool exitQuestion = false;
  std::vector<std::string> window;  // the open window's lines, blank lines left out
};

// window and page: the pop-up window the game last told of (None once it has closed).
TableView ReadTableView(OpenWindow window = OpenWindow::None, int page = 0);
std::vector<std::string> TableViewLines(const TableView& view);
std::vector<std::string> TableViewLines(OpenWindow window = OpenWindow::None, int page = 0);

// Every command of the table with its key, for an accessible description.
std::string TableKeysText();
