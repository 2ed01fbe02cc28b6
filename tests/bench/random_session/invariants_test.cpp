/*
 * Tests the checks that a random session runs on the game record. Each test starts from a sound
 * record and a history taken from it; one test shows that this record passes, and the
 * parameterised one spoils it in a single way and looks for the matching words in the report. The
 * faults come from a list written by hand and from the ranges in the record's field table, so a
 * new range there is tested without any change here. The last two tests fix where a limit must not
 * be too strict.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/control/game_record.h"
#include "game/control/game_record_fields.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "tests/support/headless_test.h"

namespace {

// A record as it stands between two deals, after a few have been played.
void BetweenDeals() {
  game.state = state::kWaitingForDeal;
  // The shoe stands five cards past the start of the deal, which agrees with three player cards
  // and two house cards, each slot being one past the last card.
  game.shoeIndex = 20;
  game.dealStartIndex = 15;
  game.playerSlot = 4;
  game.houseSlot = 3;
  game.hand1Slot = 2;
  game.hand2Slot = 2;
  game.wager = 50;
  game.savedWager = 50;
  game.score = -35;
}

// Kept outside the fixture because the fault that fills it is a plain function with no access to
// the running test.
void* leaked = nullptr;

// One way to spoil the record. make runs inside the test, after SetUp, not when the list is built.
struct Fault {
  std::string name;
  std::function<void()> make;
  std::string reported;  // a part of the report
};

class InvariantsTest : public HeadlessTest, public ::testing::WithParamInterface<Fault> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    BetweenDeals();
    // Must follow BetweenDeals, so that the history starts from the sound record and not from what
    // was there before.
    session::Remember(history);
  }
  void TearDown() override {
    // The size must match the GetMem(16) of the LeakedBlock fault. Clearing the pointer keeps the
    // next test from freeing the block again.
    if (leaked != nullptr) dos::FreeMem(leaked, 16);
    leaked = nullptr;
    HeadlessTest::TearDown();
  }
  session::History history;
};

TEST_F(InvariantsTest, ASoundRecordPasses) {
  std::vector<std::string> broken;
  session::CheckBetweenCommands(history, broken);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_P(InvariantsTest, EachFaultIsReported) {
  GetParam().make();
  std::vector<std::string> broken;
  session::CheckBetweenCommands(history, broken);
  ASSERT_FALSE(broken.empty());
  std::string all;
  // One fault may break several rules, so the reports are joined and the expected part may stand
  // in any of them.
  for (const std::string& b : broken) all += b + ";";
  EXPECT_NE(all.find(GetParam().reported), std::string::npos) << all;
}

// The faults made by hand, and a number just outside each range of the record's table.
std::vector<Fault> AllFaults() {
  std::vector<Fault> faults = {
      Fault{"BadState", [] { game.state = 'Z'; }, "state"},
      Fault{"ShoeIndexPastTheEnd", [] { game.shoeIndex = 53; }, "shoeIndex = 53"},
      Fault{"ShoeIndexZero", [] { game.shoeIndex = 0; }, "shoeIndex = 0"},
      Fault{"DealTooLate", [] { game.dealStartIndex = 47; }, "dealStartIndex = 47"},
      Fault{"PlayerSlotPastEight", [] { game.playerSlot = 9; }, "playerSlot = 9"},
      Fault{"HouseSlotPastEleven", [] { game.houseSlot = 12; }, "houseSlot = 12"},
      Fault{"Hand2SlotZero", [] { game.hand2Slot = 0; }, "hand2Slot = 0"},
      Fault{"WagerNotTens", [] { game.wager = 55; }, "wager = 55"},
      Fault{"WagerDoubledBetweenDeals", [] { game.wager = 10000; }, "wager = 10000"},
      Fault{"SavedWagerZeroAfterADeal", [] { game.savedWager = 0; }, "savedWager = 0"},
      Fault{"SplitWagerTooHigh",
            [] {
              game.hand1Wager = 20000;
              game.hand2Wager = 10;
            },
            "hand1Wager = 20000"},
      Fault{"ScoreNotWhole", [] { game.score = 7.5; }, "score"},
      Fault{"ScoreNotFives", [] { game.score = 12; }, "score"},
      Fault{"ExitStateInTheMainLoop", [] { game.state = state::kExitConfirmation; }, "state X"},
      Fault{"LeakedBlock", [] { leaked = dos::GetMem(16); }, "heap blocks"},
      Fault{"SmallTextStyleLeftOn", [] { bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4); },
            "text style"}};
  for (const record_fields::Field& field : record_fields::kFields) {
    // A field without a range that holds at all times has no number that is wrong in every state.
    if (!field.always) continue;
    // A row with such a range must be a Number: std::get throws for any other kind.
    const auto member = std::get<record_fields::Number>(field.member);
    const int least = field.always->least, most = field.always->most;
    // A range of 1 to 8, say, gives the two faults 0 and 9.
    for (auto [side, value] : {std::pair{"Below", least - 1}, std::pair{"Above", most + 1}}) {
      // The expected text is made from the narrowed number, since that is what the field will
      // hold.
      const auto wrong = static_cast<std::int16_t>(value);
      faults.push_back({std::string(field.name) + side + "Range",
                        [member, wrong] { game.*member = wrong; },
                        std::string(field.name) + " = " + std::to_string(wrong)});
    }
  }
  return faults;
}

INSTANTIATE_TEST_SUITE_P(Faults, InvariantsTest, ::testing::ValuesIn(AllFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores, so Fault names and field names must be too.
                           return info.param.name;
                         });

TEST_F(InvariantsTest, AWagerDoubledInAHandIsWithinTheLimits) {
  game.state = state::kMainHand;
  // Between deals even 10000 is reported, as the list above shows; during a hand the limit has to
  // leave room for a doubled wager.
  game.wager = 19980;
  std::vector<std::string> broken;
  session::CheckBetweenCommands(history, broken);
  EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(InvariantsTest, AnOpenWindowMayHoldOneBlockButNotTwo) {
  void* first = dos::GetMem(100);
  std::vector<std::string> broken;
  session::CheckAnyLook(broken);
  EXPECT_TRUE(broken.empty());
  // broken was still empty after the first look, so whatever it holds now comes from the second
  // block.
  void* second = dos::GetMem(100);
  session::CheckAnyLook(broken);
  EXPECT_FALSE(broken.empty());
  dos::FreeMem(second, 100);
  dos::FreeMem(first, 100);
}

}  // namespace
