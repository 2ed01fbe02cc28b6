// A table ready for a deal, with a shoe the test stacks card by card.
#pragma once

#include <initializer_list>
#include <vector>

#include "game/control/game_record.h"
#include "game/display/message_window.h"
#include "game/rules/deal.h"
#include "game/rules/settlement.h"
#include "game/rules/shoe.h"
#include "game/rules/split.h"
#include "game/rules/wager.h"
#include "tests/support/headless_test.h"

// A card of clubs unless a suit is given; ranks 2..10, 'J', 'Q', 'K', 'A'.
inline CardWord Card(int rank, int suit = 3) { return MakeCard(rank, suit); }

class RulesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    SeedRandom(7);
    BuildShoe();
    game.shoeIndex = 1;
    game.soundSwitch = true;
    NewDealReset();
    game.wager = 10;
    machine.TakeTones();
  }

  // Cards in dealing order from shoe position `from` on.
  void Stack(std::initializer_list<CardWord> cards, int from = 2) {
    int position = from;
    for (CardWord card : cards) game.shoe[position++] = card;
  }
  void Stack(const std::vector<CardWord>& cards, int from = 2) {
    int position = from;
    for (CardWord card : cards) game.shoe[position++] = card;
  }

  // Deals the player's two cards and the house's two (the second face down), then the
  // player's further cards are taken one by one and the house draws from what follows.
  void DealWith(std::vector<CardWord> player, std::vector<CardWord> house) {
    std::vector<CardWord> order{player[0], house[0], player[1], house[1]};
    for (std::size_t i = 2; i < player.size(); ++i) order.push_back(player[i]);
    for (std::size_t i = 2; i < house.size(); ++i) order.push_back(house[i]);
    Stack(order, game.shoeIndex + 1);
    DealCommand();
  }

  // Milliseconds of virtual time a call takes.
  template <typename F>
  std::uint64_t Timed(F f) {
    const std::uint64_t start = machine.NowMs();
    f();
    return machine.NowMs() - start;
  }

  // The message on the line at a moment inside the next call (for comments that a tune or
  // the buzz keeps on the line).
  void WatchMessageAt(std::uint64_t afterMs, std::int16_t* seen) {
    machine.At(machine.NowMs() + afterMs, [seen] { *seen = lastMessage; });
  }
};
