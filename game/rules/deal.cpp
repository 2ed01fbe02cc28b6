#include "game/rules/deal.h"

#include <cstdint>

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/layout.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/display/popup.h"
#include "game/platform/console.h"
#include "game/rules/hand_values.h"
#include "game/rules/refusals.h"
#include "game/rules/settlement.h"
#include "game/rules/shoe.h"
#include "game/rules/split.h"
#include "game/screens/sound_effects.h"

namespace {

bool HandInPlay() {
  return game.state == state::kMainHand || game.state == state::kSplitHand1 ||
         game.state == state::kSplitHand2;
}

bool CurrentHandHoldsSixCards() {
  return (game.state == state::kMainHand && game.playerSlot == kSixCardsSlot) ||
         (game.state == state::kSplitHand1 && game.hand1Slot == kSixCardsSlot) ||
         (game.state == state::kSplitHand2 && game.hand2Slot == kSixCardsSlot);
}

// What follows a card that may have taken the hand over 21. Returns true when the hand is
// over because of it.
bool HandleBust() {
  if (!game.handBust) return false;
  if (!game.splitActive) {
    PlayBuzz();
    ShowMessage(static_cast<std::int16_t>(Random(4) + msg::kHouseWinsFirst));
    TurnOverHoleCard();
    crt::Delay(1000);
    EndOfHand();
  } else if (game.state == state::kSplitHand1) {
    MoveToHand2();  // hand 1's loss is paid at the settlement
  } else if (game.state == state::kSplitHand2) {
    PlayBuzz();
    EndOfHand();
  }
  return true;
}

}  // namespace

void TurnOverHoleCard() { LayCard(game.houseSlot, game.holeIndex, game.houseTotal, Side::House); }

void ShowSixCardWindow() {
  void* saved = nullptr;
  std::uint16_t size = 0;
  OpenPopupWindow(60, 80, 450, 100, true, 4, "Message", &saved, &size);
  DrawText(90, 130, "Holding 6 cards under 21 is an automatic winner!!");
  PopupWait(msg::kPressToContinue);
  ClosePopupWindow(60, 80, saved, size);
}

void DealCommand() {
  if (game.state != state::kWaitingForDeal) {
    rules::LongRefusal(msg::kCannotDeal);
    return;
  }
  ShuffleIfPending();
  ClearPlayerCardArea();
  ClearHouseCardArea();
  NewDealReset();
  ShuffleIfShoeLow();

  AddCardToPlayerHand(game.handBust);
  AddCardToHouseHand();
  AddCardToPlayerHand(game.handBust);

  // The house's card lies between the player's two.
  const std::int16_t first = static_cast<std::int16_t>(game.shoeIndex - 2);
  const std::int16_t second = game.shoeIndex;
  game.pairDealt = RankCode(game.shoe[first]) == RankCode(game.shoe[second]);
  if (game.pairDealt) {
    game.pairIndex1 = first;
    game.pairIndex2 = second;
  }

  // Counted now, shown when the player's hand is over.
  game.houseTotal = static_cast<std::int16_t>(
      game.houseTotal + CardValue(game.houseTotal, game.houseHasAce, game.houseSoftAce));
  game.holeIndex = game.shoeIndex;
  LayFaceDownCard(game.houseSlot, Side::House);

  game.state = state::kMainHand;
  ShowMessage(msg::kPlayYourHand);
}

void TakeCommand() {
  if (CurrentHandHoldsSixCards()) {
    ShowSixCardWindow();
    PlayBuzz();
    return;
  }
  if (!HandInPlay()) {
    rules::ShortRefusal(msg::kDealFirst);
    return;
  }
  AddCardToPlayerHand(game.handBust);
  HandleBust();
}

void DoubleCommand() {
  if (!HandInPlay()) {
    rules::ShortRefusal(msg::kDealFirst);
    return;
  }
  // The wager box keeps the undoubled wager; the settlement brings the main wager back.
  switch (game.state) {
    case state::kMainHand:
      game.wager = static_cast<std::int16_t>(2 * game.wager);
      break;
    case state::kSplitHand1:
      game.hand1Wager = static_cast<std::int16_t>(2 * game.hand1Wager);
      break;
    default:
      game.hand2Wager = static_cast<std::int16_t>(2 * game.hand2Wager);
      break;
  }
  AddCardToPlayerHand(game.handBust);
  if (!HandleBust()) EndOfHand();  // the doubled hand stands after its one card
}
