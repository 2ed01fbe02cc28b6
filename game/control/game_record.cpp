#include "game/control/game_record.h"

GameRecord game{};

void NewDealReset() {
  game.playerSoftAce = false;
  game.houseSoftAce = false;
  game.playerHasAce = false;
  game.houseHasAce = false;
  game.handBust = false;
  game.playerSlot = 1;
  game.houseSlot = 1;
  game.hand1Slot = 2;
  game.hand2Slot = 2;
  game.playerTotal = 0;
  game.houseTotal = 0;
  game.pairDealt = false;
  game.splitActive = false;
  game.mainNatural = false;
  game.hand1Natural = false;
  game.hand2Natural = false;
  game.pairValue = 0;
  game.state = state::kWaitingForDeal;
  // The wager comes back from here at the settlement, so a Double never outlives its deal.
  game.savedWager = game.wager;
  game.hand1Total = 0;
  game.hand2Total = 0;
  game.pairIndex1 = 0;
  game.pairIndex2 = 0;
  game.hand1Result = 0;
  game.hand2Result = 0;
}
