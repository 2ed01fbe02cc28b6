/*
 * Checks text building into fixed buffers. A call returns true when the whole result fitted, and
 * the cut results are still terminated.
 */
#include "setup/bounded_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "setup/completion.h"

namespace {

TEST(FillInName, FillsEveryPlaceAndTakesNoOtherDirective) {
  // %s and %% are replaced, while other directives pass through as plain text, so no missing
  // argument is read.
  struct Case {
    const char* text;
    const char* filled;
  } cases[] = {
      {"Welcome to %s Setup.", "Welcome to Cardovan Setup."},
      {"No place here", "No place here"},
      {"%s and %s", "Cardovan and Cardovan"},
      {"100%% sure", "100% sure"},
      {"%d %n %x", "%d %n %x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char room[199];
    EXPECT_TRUE(FillInName(room, sizeof room, c.text, "Cardovan")) << c.text;
    EXPECT_STREQ(room, c.filled);
  }
}

TEST(FillInName, CutsToTheRoomAndSaysSo) {
  char room[12];
  // Filling the room first makes a missing terminator show.
  memset(room, 'x', sizeof room);
  EXPECT_FALSE(FillInName(room, sizeof room, "Welcome to %s Setup.", "Cardovan"));
  // Eleven characters and the terminator use up the 12 bytes.
  EXPECT_STREQ(room, "Welcome to ");
}

TEST(FormatText, ReportsACutResult) {
  char room[8];
  // Seven characters and the terminator just fit in 8 bytes; one more is cut.
  EXPECT_TRUE(FormatText(room, sizeof room, "%s", "1234567"));
  EXPECT_FALSE(FormatText(room, sizeof room, "%s", "12345678"));
  EXPECT_STREQ(room, "1234567");
}

TEST(NotepadPath, AddsABackslashOnlyWhenTheDirectoryLacksOne) {
  char path[64];
  ASSERT_TRUE(NotepadPath(path, sizeof path, "C:\\WINDOWS"));
  EXPECT_STREQ(path, "C:\\WINDOWS\\NOTEPAD.EXE");
  ASSERT_TRUE(NotepadPath(path, sizeof path, "C:\\"));
  EXPECT_STREQ(path, "C:\\NOTEPAD.EXE");
}

}  // namespace
