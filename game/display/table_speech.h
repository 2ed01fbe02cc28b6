// What to say as the table changes, for speech that follows the game: from one look at the
// table in words to the next, only what is new (a card as it lands, a total, a result, the
// message, the wager, the score, the sound switch, the exit question, a window's text), so
// that nothing is said twice. A new deal, or a window's page turned, makes what was still being
// said stale. It knows no speech engine: it hands out strings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/display/table_view.h"

struct SpeechUpdate {
  bool interrupt = false;  // stop what is still being said before saying these
  std::vector<std::string> say;
};

class TableSpeech {
 public:
  // What changed since the last look (everything, at the first).
  SpeechUpdate Follow(const TableView& now);
  // The whole table, for the repeat key; it interrupts what is being said.
  SpeechUpdate Whole(const TableView& now);

 private:
  std::optional<TableView> last_;
};
