/*
 * Ends hands and settles the deal. EndOfHand follows game.state: split hand 1 leads on to hand 2,
 * while hand 2 or the main hand leads to SettleDeal, which runs the house's turn, pays and
 * restores the wager. Results and naturals pass through the game record, so both must be set
 * before paying. A main hand that busts skips the house's turn; split hands are judged by their
 * totals, because handBust is cleared as each one ends.
 */
#include "game/rules/settlement.h"

#include <cstdint>

#include "game/control/game_record.h"
#include "game/display/hand_display.h"
#include "game/display/indicators.h"
#include "game/display/message_numbers.h"
#include "game/display/message_window.h"
#include "game/rules/deal.h"
#include "game/rules/hand_values.h"
#include "game/rules/refusals.h"
#include "game/rules/shoe.h"
#include "game/rules/split.h"
#include "game/screens/sound_effects.h"

namespace {

constexpr std::int16_t kHouseStands = 17;
constexpr std::int16_t kHouseWins = 1;
constexpr std::int16_t kPlayerWins = -1;
constexpr std::int16_t kPush = 0;
// Badge slot 1 lies over the main hand or split hand 2, slot 2 over the replay of hand 1.
constexpr std::int16_t kMainBadge = 1;
constexpr std::int16_t kHand1Badge = 2;

// A slot is the next free position, so it passes kTwoCardsSlot once a third card is laid.
// HousePlay must have stepped past the hole card first.
bool HouseHasMoreThanTwoCards() { return game.houseSlot > kTwoCardsSlot; }

// Relies on SettleDeal having returned early for a bust player: the last branch takes whatever is
// left, a house bust or a lower house total, as a win.
std::int16_t MainHandResult() {
  const std::int16_t p = game.playerTotal;
  const std::int16_t h = game.houseTotal;
  std::int16_t result;
  if (h <= kBlackjack && h > p) {
    result = kHouseWins;
  } else if (h <= kBlackjack && h == p) {
    // Only a natural beats a house 21 of three or more cards.
    const bool naturalBeatsLongerTwentyOne =
        p == kBlackjack && game.playerSlot == kTwoCardsSlot && HouseHasMoreThanTwoCards();
    result = naturalBeatsLongerTwentyOne ? kPlayerWins : kPush;
  } else {
    result = kPlayerWins;
  }
  // Comes last to override the comparison: six cards making 18 win against a house 20.
  if (game.playerSlot == kSixCardsSlot && p <= kBlackjack) result = kPlayerWins;
  return result;
}

// Each rule in turn; a later one overrides an earlier one.
std::int16_t SplitHandResult(std::int16_t total, std::int16_t slot) {
  const std::int16_t h = game.houseTotal;
  std::int16_t result = kPush;
  if (h <= kBlackjack && h > total) result = kHouseWins;
  if (h <= kBlackjack && h < total) result = kPlayerWins;
  if (total <= kBlackjack && h > kBlackjack) result = kPlayerWins;
  // Placed after the house-bust rule, so a player's 24 loses even when the house reaches 25.
  if (total > kBlackjack) result = kHouseWins;
  if (h == kBlackjack && total == kBlackjack) {
    result = HouseHasMoreThanTwoCards() && slot == kTwoCardsSlot ? kPlayerWins : kPush;
  }
  if (slot == kSixCardsSlot && total <= kBlackjack) result = kPlayerWins;
  return result;
}

// Each split hand is paid on its own wager: a natural on 50 adds 75 to the score, another win adds
// 50.
void PaySplitHand(std::int16_t result, std::int16_t handWager, bool natural,
                  std::int16_t badgeSlot) {
  if (result == kPush) {
    ShowPushBadge(badgeSlot);
  } else if (result == kHouseWins) {
    ShowLossBadge(badgeSlot, -handWager);
    PlayBuzz();
    game.score -= handWager;
  } else if (natural) {
    PlayBlackjackTune();
    game.score += 1.5 * handWager;
    ShowWinBadge(badgeSlot, 1.5 * handWager);
  } else {
    PlayWinTune();
    game.score += handWager;
    ShowWinBadge(badgeSlot, handWager);
  }
}

void PayMainHand(std::int16_t result) {
  if (result == kHouseWins) {
    ShowLossBadge(kMainBadge, -game.wager);
    PlayBuzz();
    ShowMessage(static_cast<std::int16_t>(Random(5) + msg::kHouseWinsFirst));
    game.score -= game.wager;
  } else if (result == kPlayerWins) {
    ShowMessage(static_cast<std::int16_t>(Random(5) + msg::kPlayerWinsFirst));
    if (game.mainNatural) {
      PlayBlackjackTune();
      game.score += 1.5 * game.wager;
      ShowWinBadge(kMainBadge, 1.5 * game.wager);
    } else {
      PlayWinTune();
      game.score += game.wager;
      ShowWinBadge(kMainBadge, game.wager);
    }
  } else {
    ShowPushBadge(kMainBadge);
    ShowMessage(msg::kPush);
    PlayPushTune();
  }
}

void SettleDeal() {
  // From here the deal counts as over: the wager arrows work again and another Stay gets the
  // deal-first refusal.
  game.state = state::kWaitingForDeal;
  if (game.handBust) {
    // The house does not play; the buzz and the comment came with the card that bust.
    ShowLossBadge(kMainBadge, -game.wager);
    game.score -= game.wager;
    ShowScore();
    ShowMessage(msg::kBlank);
    game.wager = game.savedWager;
    ShowMessage(msg::kNextHand);
    return;
  }
  if (!game.splitActive && game.playerTotal == kBlackjack && game.playerSlot == kTwoCardsSlot) {
    game.mainNatural = true;
  }
  // With a split this stores mainResult back unchanged; the results that count are the two
  // HousePlay leaves in the record.
  game.mainResult = HousePlay();
  if (!game.splitActive) {
    PayMainHand(game.mainResult);
  } else {
    PaySplitHand(game.hand1Result, game.hand1Wager, game.hand1Natural, kHand1Badge);
    PaySplitHand(game.hand2Result, game.hand2Wager, game.hand2Natural, kMainBadge);
    ShowMessage(msg::kMoveOn);
  }
  ShowScore();
  ShowMessage(msg::kBlank);
  // Restored only now, because the badge and the score needed this deal's wager, which Double may
  // have raised.
  game.wager = game.savedWager;
  ShowMessage(msg::kNextHand);
}

}  // namespace

std::int16_t HousePlay() {
  TurnOverHoleCard();
  // Steps past the turned card's slot, so the first drawn card does not land on it and the
  // two-card test counts it.
  ++game.houseSlot;
  // Stands on every 17, a soft 17 included.
  while (game.houseTotal < kHouseStands) AddCardToHouseHand();
  if (!game.splitActive) return MainHandResult();
  game.hand1Result = SplitHandResult(game.hand1Total, game.hand1Slot);
  game.hand2Result = SplitHandResult(game.hand2Total, game.hand2Slot);
  return game.mainResult;
}

void EndOfHand() {
  switch (game.state) {
    case state::kSplitHand2:
      game.handBust = false;
      if (game.hand2Total == kBlackjack && game.hand2Slot == kTwoCardsSlot) {
        game.hand2Natural = true;
      }
      // For aces this state outlives the return: SplitCommand calls EndOfHand again, finds
      // kMainHand and settles. Settling here as well would turn that second call into a refusal.
      game.state = state::kMainHand;
      // Split aces: the Split command settles the deal once this returns.
      if (game.pairValue == kSplitAcesPairValue) return;
      SettleDeal();
      return;
    case state::kSplitHand1:
      if (game.hand1Total == kBlackjack && game.hand1Slot == kTwoCardsSlot) {
        game.hand1Natural = true;
      }
      // For split aces this call also plays hand 2 and re-enters EndOfHand, so the state has
      // already moved on when it returns.
      MoveToHand2();
      return;
    case state::kMainHand:
      SettleDeal();
      return;
    default:
      rules::LongRefusal(msg::kDealFirst);
      ShowMessage(msg::kNextHand);
      return;
  }
}

void StayCommand() { EndOfHand(); }
