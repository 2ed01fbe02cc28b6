/*
 * Checks the text console: keyboard buffer, delay and speaker, and writing inside a text window.
 * Time belongs to the simulated machine, so waiting for a key or a delay moves its clock and runs
 * what was scheduled with machine.At. Screen contents are read back with TextAt, which counts
 * columns and rows of the whole screen from 1, while the cursor is counted from the window's
 * corner.
 */
#include "game/platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_test.h"

namespace {

class ConsoleTest : public HeadlessTest {
 protected:
  // Both columns are included, and both count from the left of the screen, whatever window is set.
  static std::string Row(int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) text += crt::TextAt(col, row).ch;
    return text;
  }
};

TEST_F(ConsoleTest, KeyPressedGivesTheMachineOneTurnWhenNothingWaits) {
  int idles = 0;
  machine.onIdle = [&] { ++idles; };
  EXPECT_FALSE(crt::KeyPressed());
  EXPECT_EQ(idles, 1);
  crt::PushKey('d');
  EXPECT_TRUE(crt::KeyPressed());
  EXPECT_EQ(idles, 1);  // a waiting key answers at once
  // A key that arrives during the idle turn is seen by the same call.
  crt::ClearKeyboardBuffer();
  machine.onIdle = [&] { crt::PushKey('x'); };
  EXPECT_TRUE(crt::KeyPressed());
}

TEST_F(ConsoleTest, ReadKeyWaitsAndGivesExtendedKeysAsTwoBytes) {
  // Nothing is waiting when ReadKey is called, so it has to let the clock run to 50 ms for the key
  // to come.
  machine.At(50, [] { crt::PushExtendedKey(0x48); });
  EXPECT_EQ(crt::ReadKey(), 0);
  EXPECT_GE(machine.NowMs(), 50u);
  EXPECT_EQ(static_cast<unsigned char>(crt::ReadKey()), 0x48);
  crt::PushKey(13);
  crt::PushKey('+');
  EXPECT_EQ(crt::ReadKey(), 13);
  EXPECT_EQ(crt::ReadKey(), '+');
  EXPECT_FALSE(crt::KeyPressed());
}

// Like the PC's: 15 keys, an extended key one of them; a key that finds the buffer full is
// lost, and the second byte of an extended key already read does not hold a place.
TEST_F(ConsoleTest, TheKeyboardBufferHoldsFifteenKeys) {
  crt::PushExtendedKey(0x48);
  // The arrow and the letters a to n make 15.
  for (int i = 0; i < 14; ++i) crt::PushKey(static_cast<std::uint8_t>('a' + i));
  crt::PushKey('!');  // the sixteenth: lost
  EXPECT_EQ(crt::ReadKey(), 0);
  crt::PushKey('?');  // the arrow's place is free; its scan code is still to be read
  EXPECT_TRUE(crt::KeyWaiting());
  // Takes the scan code out of the way after a 0 was read, so the loop below sees typed letters
  // only. For an ordinary character, as in the last line, there is nothing to skip and it returns
  // false.
  EXPECT_TRUE(crt::SkipExtendedKeyRest(0));
  std::string typed;
  while (crt::KeyWaiting()) typed += crt::ReadKey();
  EXPECT_EQ(typed, "abcdefghijklmn?");
  EXPECT_FALSE(crt::SkipExtendedKeyRest('a'));
}

TEST_F(ConsoleTest, DelayLetsTheMachineClockRun) {
  crt::Delay(600);
  EXPECT_EQ(machine.NowMs(), 600u);
}

TEST_F(ConsoleTest, SoundFollowsTheSpeakerRules) {
  // Tones are written pitch/milliseconds, with '-' for silence between two tones. Silence before
  // the first or after the last tone is not listed.
  struct Case {
    const char* name;
    void (*play)();
    const char* tones;
  };
  const Case cases[] = {
      {"18 Hz or less is ignored while silent",
       [] {
         crt::Sound(18);
         crt::Delay(10);
         crt::Sound(0);
         crt::Delay(10);
       },
       ""},
      {"18 Hz or less keeps a tone sounding",
       [] {
         // The request for 18 Hz changes nothing, so the 200 Hz tone goes on through both delays:
         // 10 + 10 = 20 ms.
         crt::Sound(200);
         crt::Delay(10);
         crt::Sound(18);
         crt::Delay(10);
         crt::NoSound();
       },
       "200/20"},
      {"19 Hz sounds",
       [] {
         crt::Sound(19);
         crt::Delay(5);
         crt::NoSound();
       },
       "19/5"},
      {"the same pitch again is one tone",
       [] {
         for (int i = 0; i < 3; ++i) {
           crt::Sound(200);
           crt::Delay(10);
         }
         crt::NoSound();
       },
       "200/30"},
      {"a new pitch joins without a gap",
       [] {
         crt::Sound(110);
         crt::Delay(200);
         crt::Sound(120);
         crt::Delay(200);
         crt::NoSound();
       },
       "110/200 120/200"},
      {"silent steps stay silent",
       [] {
         crt::Sound(210);
         crt::Delay(200);
         crt::NoSound();
         crt::Sound(0);
         crt::Delay(800);
         crt::NoSound();
         crt::Sound(220);
         crt::Delay(200);
         crt::NoSound();
       },
       "210/200 -/800 220/200"},
  };
  for (const auto& c : cases) {
    // Each case must start silent with an empty record; a pitch left over from the one before
    // would join its first tone.
    crt::ResetConsole();
    (void)machine.TakeTones();
    c.play();
    EXPECT_EQ(machine.TakeTones(), c.tones) << c.name;
    EXPECT_EQ(crt::SpeakerFrequency(), 0u) << c.name;
  }
}

TEST_F(ConsoleTest, ClrScrClearsOnlyTheWindowInItsBackground) {
  crt::Write("outside");
  crt::Window(11, 6, 20, 8);
  crt::TextColor(14);
  crt::TextBackground(1);
  crt::ClrScr();
  // Background 1 in the high half and foreground 14 in the low half: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(crt::CurrentTextAttr(), 0x1E);
  EXPECT_EQ(crt::WhereX(), 1);
  EXPECT_EQ(crt::WhereY(), 1);
  EXPECT_EQ(crt::TextAt(11, 6).attr, 0x1E);
  EXPECT_EQ(crt::TextAt(20, 8).attr, 0x1E);
  // One column right of the window and, next, one row below it: both keep the default attribute.
  EXPECT_EQ(crt::TextAt(21, 8).attr, 0x07);
  EXPECT_EQ(crt::TextAt(11, 9).attr, 0x07);
  EXPECT_EQ(Row(1, 1, 7), "outside");
}

TEST_F(ConsoleTest, WritingWrapsAndScrollsInsideTheWindow) {
  crt::Window(11, 6, 15, 8);  // 5 columns, 3 rows
  crt::GotoXY(2, 1);
  // Starting in column 2 of 5, four letters fit; the other three go to the next row and leave the
  // cursor in column 4.
  crt::Write("abcdefg");
  EXPECT_EQ(Row(6, 11, 15), " abcd");
  EXPECT_EQ(Row(7, 11, 15), "efg  ");
  EXPECT_EQ(crt::WhereX(), 4);
  EXPECT_EQ(crt::WhereY(), 2);
  crt::WriteLn();
  // Written on the third and last row, so its line end scrolls the window by one: "abcd" goes,
  // "efg" and "one" move up, and a blank row is left for "two".
  crt::WriteLn("one");
  crt::Write("two");  // the window's last line: the first line scrolls away
  EXPECT_EQ(Row(6, 11, 15), "efg  ");
  EXPECT_EQ(Row(7, 11, 15), "one  ");
  EXPECT_EQ(Row(8, 11, 15), "two  ");
  EXPECT_EQ(crt::TextAt(10, 6).ch, ' ');
  EXPECT_EQ(crt::TextAt(16, 7).ch, ' ');
  crt::GotoXY(6, 1);  // outside the window: ignored
  EXPECT_EQ(crt::WhereX(), 4);
  EXPECT_EQ(crt::WhereY(), 3);
}

TEST_F(ConsoleTest, TheShutdownScreenIsWhiteOnBlackWithTheCursorOnTheLastLine) {
  // Leaves a small window and another background behind, so the test shows that the full window
  // has to be set before ClrScr, which clears just the current window, and the colours before it
  // too, since it fills with the current ones.
  crt::Window(5, 5, 10, 10);
  crt::TextBackground(4);
  crt::ClrScr();
  crt::Window(1, 1, 80, 25);
  crt::TextColor(15);
  crt::TextBackground(0);
  crt::ClrScr();
  crt::GotoXY(1, 25);
  for (int row = 1; row <= crt::kTextRows; ++row) {
    for (int col = 1; col <= crt::kTextColumns; ++col) {
      ASSERT_EQ(crt::TextAt(col, row).ch, ' ');
      ASSERT_EQ(crt::TextAt(col, row).attr, 0x0F);
    }
  }
  EXPECT_EQ(crt::WhereX(), 1);
  EXPECT_EQ(crt::WhereY(), 25);
}

// Only a difference is promised, not by how much the number moves.
TEST_F(ConsoleTest, TheTextScreenVersionMovesOnEveryChange) {
  auto v = crt::TextScreenVersion();
  crt::Write("x");
  EXPECT_NE(crt::TextScreenVersion(), v);
  v = crt::TextScreenVersion();
  crt::ClrScr();
  EXPECT_NE(crt::TextScreenVersion(), v);
}

}  // namespace
