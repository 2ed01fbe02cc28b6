/*
 * Tests which fields of the game record a new deal resets and which it leaves alone. Every field
 * is first given a value that differs from its reset value, so that both a missed reset and an
 * unwanted one show up afterwards. A field added to the record belongs in one of the two groups
 * here.
 */
#include "game/control/game_record.h"

#include "tests/support/headless_test.h"

// Adds nothing of its own; it gives the tests their suite name and the headless set-up.
class GameRecordTest : public HeadlessTest {};

TEST_F(GameRecordTest, NewDealResetClearsTheHandsAndKeepsWhatTheDealSetsItself) {
  game.state = state::kMainHand;
  game.wager = 40;
  // Differs from the wager, so that the 40 expected below can only come from copying wager into
  // savedWager.
  game.savedWager = 10;
  game.playerSlot = 5;
  game.houseSlot = 4;
  game.hand1Slot = 6;
  game.hand2Slot = 3;
  game.playerTotal = 19;
  game.houseTotal = 17;
  game.playerSoftAce = game.houseSoftAce = game.playerHasAce = game.houseHasAce = true;
  game.handBust = game.pairDealt = game.splitActive = true;
  game.mainNatural = game.hand1Natural = game.hand2Natural = true;
  game.pairValue = 11;
  game.hand1Total = 20;
  game.hand2Total = 21;
  game.pairIndex1 = 3;
  game.pairIndex2 = 4;
  game.hand1Result = 1;
  game.hand2Result = -1;
  // Left alone:
  game.shoeIndex = 30;
  game.dealStartIndex = 25;
  game.reshufflePending = true;
  game.holeIndex = 28;
  game.hand1Cards[1] = 3;
  // Easily confused with handBust, which is cleared. In the same way mainResult is kept while
  // hand1Result and hand2Result go back to 0.
  game.hand1Bust = game.hand2Bust = true;
  game.mainResult = -1;
  game.hand1Wager = 20;
  game.hand2Wager = 40;
  game.score = -55;
  game.soundSwitch = true;

  NewDealReset();

  EXPECT_EQ(game.state, state::kWaitingForDeal);
  EXPECT_EQ(game.savedWager, 40);
  EXPECT_EQ(game.wager, 40);
  // The slots return to their starting places, not to zero: 1 for player and house, 2 for both
  // split hands.
  EXPECT_EQ(game.playerSlot, 1);
  EXPECT_EQ(game.houseSlot, 1);
  EXPECT_EQ(game.hand1Slot, 2);
  EXPECT_EQ(game.hand2Slot, 2);
  EXPECT_EQ(game.playerTotal, 0);
  EXPECT_EQ(game.houseTotal, 0);
  // Joined with ||, so one flag still set is enough to fail. The kept flags below are joined with
  // &&, so one cleared flag fails.
  EXPECT_FALSE(game.playerSoftAce || game.houseSoftAce || game.playerHasAce || game.houseHasAce);
  EXPECT_FALSE(game.handBust || game.pairDealt || game.splitActive);
  EXPECT_FALSE(game.mainNatural || game.hand1Natural || game.hand2Natural);
  EXPECT_EQ(game.pairValue, 0);
  EXPECT_EQ(game.hand1Total, 0);
  EXPECT_EQ(game.hand2Total, 0);
  EXPECT_EQ(game.pairIndex1, 0);
  EXPECT_EQ(game.pairIndex2, 0);
  EXPECT_EQ(game.hand1Result, 0);
  EXPECT_EQ(game.hand2Result, 0);

  EXPECT_EQ(game.shoeIndex, 30);
  EXPECT_EQ(game.dealStartIndex, 25);
  EXPECT_TRUE(game.reshufflePending);
  EXPECT_EQ(game.holeIndex, 28);
  EXPECT_EQ(game.hand1Cards[1], 3);
  EXPECT_TRUE(game.hand1Bust && game.hand2Bust);
  EXPECT_EQ(game.mainResult, -1);
  EXPECT_EQ(game.hand1Wager, 20);
  EXPECT_EQ(game.hand2Wager, 40);
  EXPECT_EQ(game.score, -55);
  EXPECT_TRUE(game.soundSwitch);
}
