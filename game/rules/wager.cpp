/*
 * Moves the wager up or down in steps of 10 or 100, and only while the game waits for a deal. A
 * step that would leave the range is refused whole, never shortened to the limit.
 */
#include "game/rules/wager.h"

#include <cstdint>

#include "game/control/game_record.h"
#include "game/display/indicators.h"
#include "game/display/message_numbers.h"
#include "game/rules/refusals.h"

namespace {

// The wager stays a multiple of 10 from 10 to 9990, although the messages name $9999 and $0.
constexpr int kWagerCeiling = 9999;

void RaiseWager(int step) {
  if (game.state != state::kWaitingForDeal) {
    rules::ShortRefusal(msg::kCannotChangeWager);
    return;
  }
  // From 9890 a step of 100 gives 9990 and is taken; from 9900 it would give 10000, so the wager
  // stays at 9900.
  if (game.wager + step < kWagerCeiling) {
    game.wager = static_cast<std::int16_t>(game.wager + step);
    ShowWager(game.wager);
  } else {
    rules::ShortRefusal(msg::kWagerTooHigh);
  }
}

void LowerWager(int step) {
  if (game.state != state::kWaitingForDeal) {
    rules::ShortRefusal(msg::kCannotChangeWager);
    return;
  }
  // Zero is refused too: 110 can drop by 100 to 10, but 100 cannot.
  if (game.wager - step > 0) {
    game.wager = static_cast<std::int16_t>(game.wager - step);
    ShowWager(game.wager);
  } else {
    rules::ShortRefusal(msg::kWagerTooLow);
  }
}

}  // namespace

void RaiseWager10() { RaiseWager(10); }
void RaiseWager100() { RaiseWager(100); }
void LowerWager10() { LowerWager(10); }
void LowerWager100() { LowerWager(100); }
