/*
 * Tests how a command letter, from the keyboard or the mouse, is carried out, refused or ignored
 * in each state of the game. The fixture puts the game in a known state on a simulated machine,
 * and Dispatch notes the time before each command. A button press takes at least 600 ms and sounds
 * a click, so the clock and the recorded tones tell whether a command did anything. TakeTones also
 * empties the record, so each reading covers only what was heard since the last one.
 */
#include "game/control/dispatcher.h"

#include <string>

#include "game/control/game_record.h"
#include "game/display/buttons.h"
#include "game/platform/console.h"
#include "tests/support/headless_test.h"

namespace {

class DispatcherTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    machine.SetStuckLimit(600000);  // a hang fails the test instead of running forever
    InitGraphics();
    SetButtonPositions();
    game.state = state::kWaitingForDeal;
    game.wager = 10;
    game.soundSwitch = true;
    // Drops whatever the set-up sounded, so that a test hears only its own commands.
    machine.TakeTones();
  }
  // Dispatches and reports whether anything at all was shown or heard.
  bool Dispatch(char letter, bool fromMouse, char* letterAfter = nullptr) {
    startMs = machine.NowMs();
    // The letter is passed by reference and may be rewritten; letterAfter hands the result back to
    // the test.
    bool result = DispatchCommand(letter, fromMouse);
    if (letterAfter != nullptr) *letterAfter = letter;
    return result;
  }
  // Uses up the tones, but only if the clock stood still: after a press they stay recorded for the
  // next reading.
  bool NothingHappened() { return machine.NowMs() == startMs && machine.TakeTones().empty(); }
  std::uint64_t startMs = 0;
};

constexpr char kClick[] = "200/30";

TEST_F(DispatcherTest, KeyboardMappingUpperCasesOnlyLetters) {
  struct Case {
    char in, out;
  };
  // '`' and '{' are the characters just before 'a' and just after 'z', so they catch a range that
  // is one too wide.
  for (Case c : {Case{'a', 'A'}, Case{'z', 'Z'}, Case{'Q', 'Q'}, Case{'<', '<'}, Case{'1', '1'},
                 Case{kEscape, kEscape}, Case{'{', '{'}, Case{'`', '`'}}) {
    game.state = state::kExitConfirmation;  // nothing runs, so only the mapping is seen
    char latch = c.in;
    EXPECT_FALSE(KeyboardMapping(latch));
    EXPECT_EQ(latch, c.out) << "key " << int(c.in);
  }
}

TEST_F(DispatcherTest, SoundKeyInEitherCaseTogglesTheSwitchAndTheClickFollowsTheOldSwitch) {
  char latch = 'o';
  KeyboardMapping(latch);
  EXPECT_FALSE(game.soundSwitch);
  EXPECT_EQ(machine.TakeTones(), kClick);  // heard: the switch was on when pressed
  latch = 'O';
  KeyboardMapping(latch);
  EXPECT_TRUE(game.soundSwitch);
  EXPECT_EQ(machine.TakeTones(), "");  // silent: the switch was off when pressed
}

TEST_F(DispatcherTest, WhileTheConfirmationIsOpenEveryTableCommandIsIgnored) {
  // std::string leaves out the literal's closing zero, which a loop over the literal itself would
  // visit.
  for (char letter : std::string("DTYUS><+-OHRBQ\x1b")) {
    game.state = state::kExitConfirmation;
    for (bool fromMouse : {false, true}) {
      char after = 0;
      EXPECT_FALSE(Dispatch(letter, fromMouse, &after));
      EXPECT_EQ(after, letter);
      EXPECT_TRUE(NothingHappened()) << "letter " << letter;
      EXPECT_EQ(game.state, state::kExitConfirmation);
      EXPECT_TRUE(game.soundSwitch);
      EXPECT_EQ(game.wager, 10);
    }
  }
}

TEST_F(DispatcherTest, OkAndCancelAreIgnoredOutsideTheConfirmation) {
  for (char state : std::string("DAS2")) {
    for (char letter : {'K', 'E'}) {
      for (bool fromMouse : {false, true}) {
        game.state = state;
        char after = 0;
        // OK ends the program by throwing, so an OK that was wrongly carried out would show here
        // as an exception.
        EXPECT_NO_THROW(EXPECT_FALSE(Dispatch(letter, fromMouse, &after)));
        EXPECT_EQ(after, letter);
        EXPECT_TRUE(NothingHappened()) << state << letter;
        EXPECT_EQ(game.state, state);
      }
    }
  }
}

TEST_F(DispatcherTest, CancelSignalsByEscapeForAKeyAndByResultForAClick) {
  game.state = state::kExitConfirmation;
  char after = 0;
  // For a key the result stays false and the letter becomes Escape; for a click, below, the letter
  // stays and the result is true.
  EXPECT_FALSE(Dispatch('E', false, &after));
  EXPECT_EQ(after, kEscape);
  EXPECT_GE(machine.NowMs() - startMs, 600u);  // CANCEL is pressed
  EXPECT_EQ(machine.TakeTones(), kClick);

  // Needs no new state: the first Cancel left the confirmation state in place.
  EXPECT_TRUE(Dispatch('E', true, &after));
  EXPECT_EQ(after, 'E');
  EXPECT_EQ(game.state,
            state::kExitConfirmation);  // the confirmation puts the state back, not the dispatcher
}

TEST_F(DispatcherTest, OkPressesItsButtonThenEndsTheProgram) {
  for (bool fromMouse : {false, true}) {
    game.state = state::kExitConfirmation;
    char letter = 'K';
    // DispatchCommand is called directly because it leaves by an exception: Dispatch would then
    // never copy the letter back. So the start time is set by hand.
    startMs = machine.NowMs();
    try {
      DispatchCommand(letter, fromMouse);
      // Reached only when no exception came, which would mean that OK did not end the program.
      ADD_FAILURE() << "OK returned";
    } catch (const headless::ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(letter, fromMouse ? 'K' : kEscape);
    EXPECT_GE(machine.NowMs() - startMs, 600u);
    EXPECT_EQ(machine.TakeTones(), kClick);
  }
}

TEST_F(DispatcherTest, RefusedCommandsStillShowThePressAndClickFirst) {
  for (char letter : {'T', 'Y', 'U', 'S'}) {
    // Set again for every letter, so that one command cannot change the conditions for the next.
    game.state = state::kWaitingForDeal;
    Dispatch(letter, false);
    EXPECT_GE(machine.NowMs() - startMs, 600u) << letter;
    // Six is the length of kClick. Only the start is compared, since a refusal may sound more
    // tones after the click.
    EXPECT_EQ(machine.TakeTones().substr(0, 6), kClick) << letter;
    EXPECT_EQ(game.state, state::kWaitingForDeal);
  }
}

TEST_F(DispatcherTest, LettersWithoutACommandDoNothing) {
  // Holds a zero character, which a string literal would take for its end, hence a list. 'A' is
  // also one of the states, but as a letter it commands nothing.
  for (char letter : {'X', 'Z', 'A', '1', '\r', '\b', char(0)}) {
    for (char state : std::string("DAS2")) {
      game.state = state;
      char after = 0;
      EXPECT_FALSE(Dispatch(letter, false, &after));
      EXPECT_EQ(after, letter);
      EXPECT_TRUE(NothingHappened()) << int(letter) << " in " << state;
      EXPECT_EQ(game.state, state);
    }
  }
}

}  // namespace
