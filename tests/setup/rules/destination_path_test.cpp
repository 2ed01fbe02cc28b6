/*
 * Runs CheckDestinationPath over a table of paths and checks the problem it reports together with
 * the detail that goes with it, then passes such results to DescribePathProblem and compares the
 * finished sentences. A PathCheck names either a faulty character or a faulty directory name, so
 * the parameterized test picks the field to compare from the problem the row expects. Plain tests
 * cover what the table does not: a name too long to be shown whole and a buffer too small for the
 * message.
 */
#include "setup/destination_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

// The test body never reads name; shown must be a single character in kBadCharacter rows and is
// empty in rows where no single name is at fault.
struct PathCase {
  const char* name;
  std::string path;
  PathProblem problem;
  const char* shown;  // the name the message shows, or the character
};

class DestinationPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DestinationPathTest, IsCheckedBeforeAnythingIsCreated) {
  const PathCase& c = GetParam();
  PathCheck check = CheckDestinationPath(c.path.c_str());
  EXPECT_EQ(check.problem, c.problem) << c.path;
  if (c.problem == PathProblem::kBadCharacter) {
    EXPECT_EQ(std::string(1, check.character), c.shown);
  } else {
    // For kNone and kNotFull this demands an empty string, so a check that finds no faulty name
    // may not leave one behind.
    EXPECT_STREQ(check.name, c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CheckDestinationPath, DestinationPathTest,
    ::testing::Values(
        PathCase{"a directory", "C:\\GAMES\\CARDOVAN", PathProblem::kNone, ""},
        PathCase{"the root as C colon", "C:", PathProblem::kNone, ""},
        PathCase{"the root with a backslash left", "d:\\", PathProblem::kNone, ""},
        PathCase{"blanks and dots inside names", "C:\\MY GAMES\\CARD.OVAN", PathProblem::kNone, ""},
        PathCase{"two backslashes together", "C:\\GAMES\\\\CARDS", PathProblem::kNone, ""},
        PathCase{"empty is left to the directory check", "", PathProblem::kNone, ""},
        PathCase{"a name alone", "FOO", PathProblem::kNotFull, ""},
        PathCase{"a drive without its root", "C:FOO", PathProblem::kNotFull, ""},
        PathCase{"a root without its drive", "\\FOO", PathProblem::kNotFull, ""},
        PathCase{"from the current directory", ".\\FOO", PathProblem::kNotFull, ""},
        PathCase{"from the parent directory", "..\\FOO", PathProblem::kNotFull, ""},
        PathCase{"a network path", "\\\\SERVER\\SHARE\\FOO", PathProblem::kNotFull, ""},
        PathCase{"a dot inside", "C:\\GAMES\\.\\FOO", PathProblem::kNotFull, ""},
        PathCase{"two dots at the end", "C:\\GAMES\\..", PathProblem::kNotFull, ""},
        PathCase{"a digit for a drive", "1:\\FOO", PathProblem::kNotFull, ""},
        PathCase{"a blank before the drive", " C:\\FOO", PathProblem::kNotFull, ""},
        PathCase{"the null device", "C:\\NUL", PathProblem::kDeviceName, "NUL"},
        PathCase{"a serial port", "C:\\COM1", PathProblem::kDeviceName, "COM1"},
        PathCase{"the console", "C:\\CON", PathProblem::kDeviceName, "CON"},
        PathCase{"a printer port in lower case inside", "C:\\lpt9\\GAMES", PathProblem::kDeviceName,
                 "lpt9"},
        PathCase{"a device with an extension", "C:\\GAMES\\aux.dir", PathProblem::kDeviceName,
                 "aux.dir"},
        PathCase{"a device with blanks before its extension", "C:\\PRN  .X",
                 PathProblem::kDeviceName, "PRN  .X"},
        PathCase{"COM0 is a name", "C:\\COM0", PathProblem::kNone, ""},
        PathCase{"a longer name that starts as a device", "C:\\CONSOLE", PathProblem::kNone, ""},
        PathCase{"a trailing blank", "C:\\GAMES ", PathProblem::kEndsInBlankOrDot, "GAMES "},
        PathCase{"a trailing dot inside", "C:\\GAMES.\\CARDS", PathProblem::kEndsInBlankOrDot,
                 "GAMES."},
        PathCase{"a less-than sign", "C:\\a<b", PathProblem::kBadCharacter, "<"},
        PathCase{"an asterisk", "C:\\ab*", PathProblem::kBadCharacter, "*"},
        PathCase{"a question mark", "C:\\WHAT?", PathProblem::kBadCharacter, "?"},
        PathCase{"a second colon", "C:\\A:B", PathProblem::kBadCharacter, ":"},
        PathCase{"a slash", "C:\\GAMES/CARDS", PathProblem::kBadCharacter, "/"},
        PathCase{"a pipe", "C:\\A|B", PathProblem::kBadCharacter, "|"},
        PathCase{"a double quote", "C:\\\"A\"", PathProblem::kBadCharacter, "\""},
        PathCase{"a tab", "C:\\A\tB", PathProblem::kBadCharacter, "\t"}),
    NameFromRow{});

TEST(CheckDestinationPath, AVeryLongNameIsShownCut) {
  // The closing blank is what makes the name faulty; the 200 letters only make it too long to
  // show.
  std::string name = std::string(200, 'N') + " ";
  PathCheck check = CheckDestinationPath(("C:\\" + name).c_str());
  ASSERT_EQ(check.problem, PathProblem::kEndsInBlankOrDot);
  // Three characters go to the dots and one to the terminator, which leaves the size less 4 for
  // the start of the name.
  EXPECT_EQ(std::string(check.name), std::string(sizeof check.name - 4, 'N') + "...");
}

TEST(DescribePathProblem, NamesWhatIsWrong) {
  char text[400];
  ASSERT_TRUE(DescribePathProblem(text, sizeof text, CheckDestinationPath("C:\\a<b")));
  EXPECT_STREQ(text,
               "The path you have specified contains the character <, which a directory name "
               "may not contain. Please enter a valid path.");
  // COM1 is not the last name here, so a device is also refused as a directory on the way.
  ASSERT_TRUE(DescribePathProblem(text, sizeof text, CheckDestinationPath("C:\\COM1\\X")));
  EXPECT_STREQ(text,
               "The path you have specified contains COM1, which is the name of a device, not "
               "of a directory. Please enter a valid path.");
  // A room of 20 holds 19 characters and the terminator. The false result tells the caller that
  // the sentence is not whole, though the text can still be used as a string.
  EXPECT_FALSE(DescribePathProblem(text, 20, CheckDestinationPath("FOO")));
  EXPECT_EQ(strlen(text), 19u) << "cut to the room, never past it";
}

}  // namespace
