#include "game/rules/split.h"

#include <cstdint>

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/platform/console.h"
#include "game/rules/hand_values.h"
#include "game/rules/refusals.h"
#include "game/rules/settlement.h"
#include "game/rules/shoe.h"

namespace {

// Split aces get one card each: hand 2 ends by itself after its card.
void StartHand2() {
  game.hand2Wager = game.wager;
  game.hand2Total = game.pairValue;
  ShowHandLabel("Hand 2");
  game.hand2Slot = 2;
  AddCardToPlayerHand(game.handBust);
  ShowMessage(msg::kPlayYourHand);
  if (game.pairValue == kSplitAcesPairValue) {
    crt::Delay(2000);
    EndOfHand();
  }
}

void SplitSetUp() {
  game.hand1Wager = game.wager;
  game.hand1Total = PointValue(RankCode(game.shoe[game.pairIndex1]));
  game.pairValue = game.hand1Total;
  game.hand1Cards[1] = game.pairIndex1;
  ClearPlayerCardArea();
  ShowHandLabel("Hand 1");
  LayCard(1, game.pairIndex1, game.hand1Total, Side::Player);
  game.hand1Slot = 2;
  // The ace flags still describe the pair, which is right for hand 1.
  AddCardToPlayerHand(game.handBust);
  game.handBust = false;
  if (game.pairValue == kSplitAcesPairValue) {
    crt::Delay(3000);
    EndOfHand();
  }
}

}  // namespace

void MoveToHand2() {
  game.handBust = false;
  game.playerHasAce = false;
  game.playerSoftAce = false;
  ClearPlayerCardArea();
  ReplaySplitHand1();
  game.state = state::kSplitHand2;
  ShowFirstHandTotal(game.hand1Total);
  LayCard(1, game.pairIndex2, game.pairValue, Side::Player);
  StartHand2();
}

void SplitCommand() {
  if (game.state != state::kMainHand) {
    rules::ShortRefusal(msg::kDealFirst);
    return;
  }
  // A pair splits only as it was dealt: once a card has been taken the hand is no longer
  // two cards of one rank.
  if (!game.pairDealt || game.playerSlot != kTwoCardsSlot) {
    rules::ShortRefusal(msg::kCannotSplit);
    return;
  }
  for (int k = 1; k <= kHand1CardEntries; ++k) game.hand1Cards[k] = 0;
  game.hand1Bust = false;
  game.hand2Bust = false;
  game.state = state::kSplitHand1;
  game.splitActive = true;
  ShowMessage(msg::kSplitActive);
  crt::Delay(2000);
  ShowMessage(msg::kBlank);
  SplitSetUp();
  if (game.pairValue == kSplitAcesPairValue) EndOfHand();
}
