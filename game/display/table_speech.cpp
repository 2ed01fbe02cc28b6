#include "game/display/table_speech.h"

#include <algorithm>
#include <cstddef>

namespace {

const HandView* FindHand(const TableView& view, const std::string& label) {
  for (const HandView& hand : view.hands) {
    if (hand.label == label) return &hand;
  }
  return nullptr;
}

std::size_t CardsOnTable(const TableView& view) {
  std::size_t cards = 0;
  for (const HandView& hand : view.hands) cards += hand.cards.size();
  return cards;
}

// The player's row emptied while it held cards: the next deal has begun.
bool NewDeal(const TableView& before, const TableView& now) {
  return CardsOnTable(before) > 0 && !now.hands.empty() && now.hands.front().cards.empty() &&
         CardsOnTable(now) < CardsOnTable(before);
}

// The cards new in a hand, with the total they make.
void SayCards(const HandView* before, const HandView& now, std::vector<std::string>& say) {
  std::size_t same = 0;
  if (before) {
    std::size_t most = std::min(before->cards.size(), now.cards.size());
    while (same < most && before->cards[same] == now.cards[same]) ++same;
  }
  std::string text;
  for (std::size_t i = same; i < now.cards.size(); ++i) {
    text += (text.empty() ? now.label + ": " : ", ") + now.cards[i];
  }
  // A total is said with the card that made it: the rules count a card before it is laid,
  // so a total that changes alone is the card still on its way.
  if (!text.empty()) text += ". Total " + std::to_string(now.total) + '.';
  if (!text.empty()) say.push_back(text);
}

void SayResult(const HandView* before, const HandView& now, std::vector<std::string>& say) {
  if (!now.result.empty() && (!before || before->result != now.result)) {
    say.push_back(now.label + " result: " + now.result);
  }
}

}  // namespace

SpeechUpdate TableSpeech::Follow(const TableView& now) {
  if (!last_) return Whole(now);
  const TableView& before = *last_;
  SpeechUpdate update;
  // A page turned makes the rest of the page before stale; a window that opens does not cut
  // short what the table said before it (the card just laid).
  bool pageTurned = !before.window.empty() && !now.window.empty() && now.window != before.window;
  update.interrupt = NewDeal(before, now) || pageTurned;
  std::vector<std::string>& say = update.say;
  // Every card on the table before any result: the house's last card decides them.
  for (const HandView& hand : now.hands) SayCards(FindHand(before, hand.label), hand, say);
  for (const HandView& hand : now.hands) SayResult(FindHand(before, hand.label), hand, say);
  // The prompt a window waits with is its last line: said with the window, not twice.
  bool promptOfWindow = !now.window.empty() && now.window.back() == now.message;
  if (now.message != before.message && !now.message.empty() && !promptOfWindow) {
    say.push_back(now.message);
  }
  if (now.wager != before.wager) say.push_back("Wager: " + std::to_string(now.wager));
  if (now.score != before.score) say.push_back("Score: " + now.score);
  if (now.sound != before.sound) say.push_back(std::string("Sound: ") + (now.sound ? "on" : "off"));
  if (now.exitQuestion && !before.exitQuestion) {
    std::vector<std::string> lines = TableViewLines(now);
    auto question = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("Do You Want To Exit?", 0) == 0;
    });
    if (question != lines.end()) say.push_back(*question);
  }
  if (now.window != before.window) {
    for (const std::string& line : now.window) say.push_back(line);
  }
  if (now.commands != before.commands && !now.commands.empty()) say.push_back(now.commands);
  last_ = now;
  return update;
}

SpeechUpdate TableSpeech::Whole(const TableView& now) {
  last_ = now;
  std::vector<std::string> lines = TableViewLines(now);
  // The prompt a window waits with is the message line too: said once.
  if (!now.window.empty() && now.window.back() == now.message && !lines.empty()) lines.pop_back();
  return {true, lines};
}
