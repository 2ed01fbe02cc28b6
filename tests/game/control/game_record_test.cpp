#include "game/control/game_record.h"

#include "tests/support/headless_test.h"

class GameRecordTest : public HeadlessTest {};

TEST_F(GameRecordTest, RecordIsZeroAtLoad) {
  EXPECT_EQ(game.state, 0);
  EXPECT_EQ(game.score, 0.0);
}
