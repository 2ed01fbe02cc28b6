/*
 * Keeps running hand totals as cards are drawn. CardValue draws a card and turns it into a change
 * of the total; the two Add functions apply that change, lay the card and advance the slot. The
 * ace flags must describe the same hand as the total passed with them. Main and split hands share
 * one pair of player flags, which works because MoveToHand2 clears them before hand 2 is played.
 */
#include "game/rules/hand_values.h"

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/rules/shoe.h"

namespace {

// A soft 16 drawing an 8 would reach 24, so the change is 8 - 10 = -2 and the hand goes on at a
// hard 14.
std::int16_t NonAceRule(std::int16_t total, int value, bool& softAce) {
  if (softAce && total + value > kBlackjack) {
    softAce = false;  // the ace that counted 11 now counts 1
    return static_cast<std::int16_t>(value - 10);
  }
  return static_cast<std::int16_t>(value);
}

// A first ace on 10 adds 11 for a soft 21, but on 11 it adds 1. A later ace never counts 11: on a
// soft 21 it adds 1 - 10 = -9, giving 12.
std::int16_t AceRule(std::int16_t total, bool hasAce, bool& softAce) {
  if (!hasAce) {
    if (total + 11 <= kBlackjack) {
      softAce = true;
      return 11;
    }
    return 1;
  }
  if (total + 1 > kBlackjack && softAce) {
    softAce = false;  // this ace counts 1 and the earlier one drops from 11 to 1
    return -9;
  }
  return 1;
}

// One card into one of the player's hands: count it, lay it, note a bust, advance the slot.
std::int16_t AddToHand(std::int16_t& total, std::int16_t& slot, bool& handBust, bool* ownBust) {
  total =
      static_cast<std::int16_t>(total + CardValue(total, game.playerHasAce, game.playerSoftAce));
  // The draw inside CardValue has moved game.shoeIndex to this card, so laying must follow
  // counting.
  LayCard(slot, game.shoeIndex, total, Side::Player);
  if (total > kBlackjack) {
    handBust = true;
    if (ownBust != nullptr) *ownBust = true;
  }
  ++slot;
  return total;
}

}  // namespace

std::int16_t PointValue(int rankCode) {
  if (rankCode >= 2 && rankCode <= 10) return static_cast<std::int16_t>(rankCode);
  if (rankCode == kAce) return 11;
  return 10;
}

std::int16_t CardValue(std::int16_t total, bool& hasAce, bool& softAce) {
  const int rank = RankCode(DrawFromShoe());
  if (rank >= 2 && rank <= 9) return NonAceRule(total, rank, softAce);
  if (rank == kAce) {
    const std::int16_t change = AceRule(total, hasAce, softAce);
    // Set after AceRule, which must still see whether an earlier ace was there.
    hasAce = true;
    return change;
  }
  return NonAceRule(total, 10, softAce);
}

std::int16_t AddCardToPlayerHand(bool& handBust) {
  switch (game.state) {
    case state::kMainHand:
    case state::kWaitingForDeal:  // the deal itself is dealt before the state becomes 'A'
      return AddToHand(game.playerTotal, game.playerSlot, handBust, nullptr);
    case state::kSplitHand1:
      return AddToHand(game.hand1Total, game.hand1Slot, handBust, &game.hand1Bust);
    case state::kSplitHand2:
      return AddToHand(game.hand2Total, game.hand2Slot, handBust, &game.hand2Bust);
    default:
      return 0;
  }
}

void AddCardToHouseHand() {
  game.houseTotal = static_cast<std::int16_t>(
      game.houseTotal + CardValue(game.houseTotal, game.houseHasAce, game.houseSoftAce));
  LayCard(game.houseSlot, game.shoeIndex, game.houseTotal, Side::House);
  ++game.houseSlot;
}
