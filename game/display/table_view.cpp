#include "game/display/table_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/rules/card_word.h"
#include "game/rules/deal.h"
#include "game/rules/hand_values.h"
#include "game/screens/about.h"
#include "game/screens/info_pages.h"

namespace {

constexpr int kShoeCards = 52;

std::string CardName(CardWord card) {
  static const char* const kPips[] = {"Two",   "Three", "Four", "Five", "Six",
                                      "Seven", "Eight", "Nine", "Ten"};
  static const char* const kSuits[] = {"diamonds", "hearts", "clubs", "spades"};
  int rank = RankCode(card), suit = SuitCode(card);
  std::string name;
  if (rank >= 2 && rank <= 10) {
    name = kPips[rank - 2];
  } else if (rank == kJack) {
    name = "Jack";
  } else if (rank == kQueen) {
    name = "Queen";
  } else if (rank == kKing) {
    name = "King";
  } else if (rank == kAce) {
    name = "Ace";
  } else {
    return "an unknown card";
  }
  if (suit >= 1 && suit <= 4) name += std::string(" of ") + kSuits[suit - 1];
  return name;
}

// The shoe positions the current deal has drawn, in order: the draw goes on from position 1
// after position 52.
std::vector<int> DealtPositions() {
  std::vector<int> dealt;
  int from = game.dealStartIndex, to = game.shoeIndex;
  if (from < 1 || from > kShoeCards || to < 1 || to > kShoeCards) return dealt;
  for (int p = from; p != to && dealt.size() < kShoeCards;) {
    p = p == kShoeCards ? 1 : p + 1;
    dealt.push_back(p);
  }
  return dealt;
}

// Draws of a deal: the player's first card, the house's, the player's second, the house's
// face-down card; then the player's hands one after the other; then the house's turn.
constexpr std::size_t kPlayerFirst = 0, kHouseFirst = 1, kPlayerSecond = 2, kHole = 3,
                      kAfterDeal = 4;

using Hand = HandView;

void AddDraw(Hand& hand, const std::vector<int>& dealt, std::size_t draw) {
  if (draw < dealt.size()) hand.cards.push_back(CardName(game.shoe[dealt[draw]]));
}

// A hand of `count` cards: its first card, then `count` - 1 draws from `next` on, which moves
// past them.
Hand PlayerHand(const std::vector<int>& dealt, std::size_t first, int count, std::size_t& next) {
  Hand hand;
  if (count >= 1) AddDraw(hand, dealt, first);
  for (int k = 2; k <= count; ++k) AddDraw(hand, dealt, next++);
  return hand;
}

std::string HandLine(const Hand& hand) {
  std::string line = hand.label + ": ";
  if (hand.cards.empty()) return line + "no cards.";
  for (std::size_t i = 0; i < hand.cards.size(); ++i) {
    if (i > 0) line += ", ";
    line += hand.cards[i];
  }
  return line + ". Total " + std::to_string(hand.total) + '.';
}

std::string BadgeText(std::int16_t badgeSlot) {
  ShownBadge badge = BadgeShown(badgeSlot);
  switch (badge.kind) {
    case BadgeKind::Winner:
      return "Winner " + std::to_string(badge.amount);
    case BadgeKind::Loser:
      return "Loser " + std::to_string(badge.amount);
    case BadgeKind::Push:
      return "Push";
    case BadgeKind::None:
      break;
  }
  return {};
}

// The play commands that fit the moment: Double and Split with the first two cards of a
// hand, Split only for a pair; the wager between deals.
std::string CommandsNow() {
  switch (game.state) {
    case state::kWaitingForDeal:
      return "Now: Deal D, wager up 10 >, down 10 <, up 100 +, down 100 -";
    case state::kMainHand:
    case state::kSplitHand1:
    case state::kSplitHand2: {
      std::int16_t slot = game.state == state::kSplitHand1   ? game.hand1Slot
                          : game.state == state::kSplitHand2 ? game.hand2Slot
                                                             : game.playerSlot;
      std::string now = "Now: Take T, Stay Y";
      if (slot == kTwoCardsSlot) now += ", Double U";
      if (game.state == state::kMainHand && !game.splitActive && game.pairDealt &&
          slot == kTwoCardsSlot) {
        now += ", Split S";
      }
      return now;
    }
    default:
      return {};
  }
}

std::string Amount(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// A line as the screen shows it: the blanks around it only place it.
std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string MessageTextOf(std::int16_t number) {
  const char* text = MessageText(number);
  return Trimmed(text ? text : "");
}

constexpr const char* kExitQuestionLine = "Do You Want To Exit? OK (key K) or CANCEL (key E)";

constexpr int kInfoPages = 3, kInfoPageLines = 14, kAboutLines = 4;

// The window's text as it shows it, blank lines left out, and last the prompt it waits with.
std::vector<std::string> WindowLines(OpenWindow window, int page) {
  std::vector<std::string> lines;
  auto add = [&lines](std::string_view text) {
    std::string line = Trimmed(text);
    if (!line.empty()) lines.push_back(line);
  };
  switch (window) {
    case OpenWindow::None:
      return lines;
    case OpenWindow::Help:
    case OpenWindow::Rules: {
      if (page < 1 || page > kInfoPages) return lines;
      bool help = window == OpenWindow::Help;
      std::string title = help ? "Help" : "Rules";
      std::string header = "Page " + std::to_string(page) + " of " + title;
      add(title + " window, " + header);
      for (int line = 1; line <= kInfoPageLines; ++line) add(InfoPageLine(help, page, line));
      break;
    }
    case OpenWindow::About:
      add("About window");
      for (int line = 1; line <= kAboutLines; ++line) add(AboutLine(line));
      add("An ace and a jack of spades.");
      break;
    case OpenWindow::SixCard:
      add("Message window");
      add(kSixCardText);
      break;
    case OpenWindow::CheatCard: {
      int at = game.shoeIndex;
      bool inShoe = at >= 1 && at <= kShoeCards;
      add("Cheat card window: " + (inShoe ? CardName(game.shoe[at]) : std::string("no card")));
      add("Keys 2 to 9, 1 for a ten, A, J, Q or K change the card; c keeps it and ends cheat "
          "mode; any other key keeps it.");
      add(MessageTextOf(msg::kCheatCard));
      return lines;
    }
  }
  add(MessageTextOf(msg::kPressToContinue));
  return lines;
}

}  // namespace

TableView ReadTableView(OpenWindow window, int page) {
  TableView view;
  view.message = MessageTextOf(lastMessage);
  std::vector<int> dealt = DealtPositions();
  bool split = game.splitActive;
  std::size_t next = kAfterDeal;
  // A hand's slot counter is its cards plus one; a card drawn is counted once it is laid.
  // Badge slot 1 lies over the main hand and split hand 2, slot 2 over split hand 1.
  if (!split) {
    Hand main;
    main.label = "Players Hand";
    int count = game.playerSlot - 1;
    if (count >= 1) AddDraw(main, dealt, kPlayerFirst);
    if (count >= 2) AddDraw(main, dealt, kPlayerSecond);
    for (int k = 3; k <= count; ++k) AddDraw(main, dealt, next++);
    main.total = TotalShown(Side::Player);
    main.result = BadgeText(1);
    view.hands.push_back(std::move(main));
  } else {
    // Hand 1 is the first card of the pair and what it drew; hand 2, the second card of the
    // pair and its own draws, shows from the move to hand 2 on.
    Hand hand1 = PlayerHand(dealt, kPlayerFirst, game.hand1Slot - 1, next);
    hand1.label = "Hand 1";
    // The field shows the hand in play; the hand not in play keeps its count.
    hand1.total = game.state == state::kSplitHand1 ? TotalShown(Side::Player) : game.hand1Total;
    hand1.result = BadgeText(2);
    view.hands.push_back(std::move(hand1));
    bool hand2Started = game.state == state::kSplitHand2 || game.hand2Slot > 2;
    if (hand2Started) {
      Hand hand2 = PlayerHand(dealt, kPlayerSecond, game.hand2Slot - 1, next);
      hand2.label = "Hand 2";
      hand2.total = game.state == state::kSplitHand2 ? TotalShown(Side::Player) : game.hand2Total;
      hand2.result = BadgeText(1);
      view.hands.push_back(std::move(hand2));
    }
  }

  // The face-down card is named once the table shows its face (the house's turn, or the main
  // hand over 21), and its total with it.
  Hand house;
  house.label = "House";
  bool holeOnTable = game.houseSlot >= 2 && kHole < dealt.size() && dealt[kHole] == game.holeIndex;
  bool holeShown = !HouseCardFaceDown();
  if (game.houseSlot >= 2) AddDraw(house, dealt, kHouseFirst);
  if (holeOnTable) {
    if (holeShown) {
      AddDraw(house, dealt, kHole);
    } else {
      house.cards.push_back("a face-down card");
    }
  }
  for (int k = 3; k < game.houseSlot; ++k) AddDraw(house, dealt, next++);
  house.total = TotalShown(Side::House);
  view.hands.push_back(std::move(house));

  // The wager box keeps the wager of the deal's start through a Double.
  bool dealing = game.state != state::kWaitingForDeal && game.state != state::kExitConfirmation;
  view.wager = dealing ? game.savedWager : game.wager;
  view.score = Amount(game.score);
  view.sound = game.soundSwitch;
  view.exitQuestion = game.state == state::kExitConfirmation;
  view.window = WindowLines(window, page);
  if (view.window.empty()) view.commands = CommandsNow();
  return view;
}

std::vector<std::string> TableViewLines(const TableView& view) {
  std::vector<std::string> lines{"Message to the Player: " + view.message};
  for (const Hand& hand : view.hands) {
    lines.push_back(HandLine(hand));
    if (!hand.result.empty()) lines.push_back(hand.label + " result: " + hand.result);
  }
  lines.push_back("Wager: " + std::to_string(view.wager));
  lines.push_back("Score: " + view.score);
  lines.push_back(std::string("Sound: ") + (view.sound ? "on" : "off"));
  if (!view.commands.empty()) lines.push_back(view.commands);
  // The exit confirmation's window over the table, with the keys of its two buttons.
  if (view.exitQuestion) lines.push_back(kExitQuestionLine);
  for (const std::string& line : view.window) lines.push_back(line);
  return lines;
}

std::vector<std::string> TableViewLines(OpenWindow window, int page) {
  return TableViewLines(ReadTableView(window, page));
}

std::string TableKeysText() {
  return "Keys: Deal D, Take T, Stay Y, Double U, Split S, wager up 10 >, down 10 <, up 100 +, "
         "down 100 -, Sound O, Help H, Rules R, About B, Quit Q or Escape; in the exit "
         "question OK K, CANCEL E.";
}
