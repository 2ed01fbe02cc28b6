/*
 * Checks which names an item may have, how a refused name is described, and which program keys
 * stay inside the destination. CheckItemName returns a problem with the character to blame, and
 * DescribeNameProblem turns that result into words. IsProgramInDestination stands apart and gives
 * a plain yes or no.
 */
#include "setup/item_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckItemName, RefusesWhatWouldNotBeOneNameInTheGroupsFolder) {
  // The character stays NUL unless the problem is kBadCharacter; a tab has a problem of its own
  // and is not handed back. The kDots problem is for names that are nothing but one or two dots,
  // so ..\..\EVILG is refused for its backslash.
  struct Case {
    const char* name;
    NameProblem problem;
    char character;
  } cases[] = {
      {"Cardovan", NameProblem::kNone, '\0'},
      {"Notes, (the long way)", NameProblem::kNone, '\0'},
      {".hidden", NameProblem::kNone, '\0'},
      {"", NameProblem::kEmpty, '\0'},
      {".", NameProblem::kDots, '\0'},
      {"..", NameProblem::kDots, '\0'},
      {"..\\..\\EVILG", NameProblem::kBadCharacter, '\\'},
      {"..\\Main\\Keep me", NameProblem::kBadCharacter, '\\'},
      {"a/b", NameProblem::kBadCharacter, '/'},
      {"C:EVIL", NameProblem::kBadCharacter, ':'},
      {"a*", NameProblem::kBadCharacter, '*'},
      {"a?", NameProblem::kBadCharacter, '?'},
      {"The \"best\"", NameProblem::kBadCharacter, '"'},
      {"a<b", NameProblem::kBadCharacter, '<'},
      {"a>b", NameProblem::kBadCharacter, '>'},
      {"a|b", NameProblem::kBadCharacter, '|'},
      {"tab\there", NameProblem::kControlCharacter, '\0'},
      {"Cardovan ", NameProblem::kEndsInBlankOrDot, '\0'},
      {"Cardovan.", NameProblem::kEndsInBlankOrDot, '\0'},
  };
  for (const Case& c : cases) {
    NameCheck check = CheckItemName(c.name);
    EXPECT_EQ(check.problem, c.problem) << c.name;
    EXPECT_EQ(check.character, c.character) << c.name;
  }
}

TEST(DescribeNameProblem, SaysWhatIsWrong) {
  char text[80];
  EXPECT_TRUE(DescribeNameProblem(text, sizeof text, CheckItemName("a:b")));
  // The text has no subject, so it reads as a sentence only after the name of the item.
  EXPECT_STREQ(text, "holds the character :");
  EXPECT_TRUE(DescribeNameProblem(text, sizeof text, CheckItemName("")));
  EXPECT_STREQ(text, "is empty");
}

TEST(IsProgramInDestination, TakesOnlyFilesInsideTheDestination) {
  struct Case {
    const char* key;
    bool inside;
  } cases[] = {
      {"CARDOVAN.EXE", true},
      {"BIN\\GAME.EXE", true},
      {".\\GAME.EXE", false},
      {"..\\..\\windows\\notepad.exe", false},
      {"BIN\\..\\..\\X.EXE", false},
      {"\\WINDOWS\\NOTEPAD.EXE", false},
      {"/etc/passwd", false},
      {"C:\\WINDOWS\\NOTEPAD.EXE", false},
      {"C:NOTEPAD.EXE", false},
      {"GAME.EXE:stream", false},
      {"", false},
      {"BIN\\\\GAME.EXE", false},
      {"BIN\\", false},
      {"GAME.EXE ", false},
      {"GAME.", false},
      {"G*.EXE", false},
      {"tab\t.EXE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProgramInDestination(c.key), c.inside) << c.key;
}

}  // namespace
