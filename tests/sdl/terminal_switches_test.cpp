/*
 * Pins which command lines get a text answer and how one switch is taken out of the argument list.
 * TerminalAnswer goes by the first argument, and an empty string means that there is nothing to
 * print. A switch that comes second, is in capitals or has a value attached therefore gets no
 * answer. TakeSpeakSwitch edits the vector it is given and returns whether the exact lower-case
 * word was in it.
 */
#include "game/platform/sdl/terminal_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(TerminalAnswer, VersionIsOneLine) {
  EXPECT_EQ(sdl::TerminalAnswer({"--version"}, "3.1"), "cardovan 3.1\n");
}

TEST(TerminalAnswer, HelpNamesBothSwitchesAndTheManual) {
  std::string help = sdl::TerminalAnswer({"--help"}, "3.1");
  // With 0 as its last position, rfind can match only at the very start, so this checks how the
  // text begins.
  EXPECT_EQ(help.rfind("Usage: cardovan ", 0), 0u) << help;
  for (const char* word : {"/DEBUG", "/CHEAT", "--speak", "--version", "man 6 cardovan"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word << " missing from:\n" << help;
  }
  EXPECT_EQ(help.back(), '\n');
}

TEST(TerminalAnswer, LaterArgumentsDoNotChangeTheAnswer) {
  EXPECT_EQ(sdl::TerminalAnswer({"--help", "/CHEAT"}, "3.1"),
            sdl::TerminalAnswer({"--help"}, "3.1"));
  EXPECT_EQ(sdl::TerminalAnswer({"--version", "--help"}, "3.1"), "cardovan 3.1\n");
}

struct Row {
  const char* name;
  Arguments arguments;
};

class GameCommandLineTest : public ::testing::TestWithParam<Row> {};

// Everything else is the game's to read (or ignore), as always.
TEST_P(GameCommandLineTest, GetsNoAnswer) {
  EXPECT_EQ(sdl::TerminalAnswer(GetParam().arguments, "3.1"), "");
}

INSTANTIATE_TEST_SUITE_P(CommandLines, GameCommandLineTest,
                         ::testing::Values(Row{"none", {}}, Row{"cheat", {"/CHEAT"}},
                                           Row{"help second", {"/CHEAT", "--help"}},
                                           Row{"version second", {"/DEBUG", "--version"}},
                                           Row{"upper case", {"--HELP"}}, Row{"short form", {"-h"}},
                                           Row{"with a value", {"--help=all"}}, Row{"empty", {""}}),
                         NameFromRow{});

}  // namespace

namespace {

TEST(TakeSpeakSwitch, LeavesTheGamesOwnSwitchFirstWhereverItStood) {
  struct Case {
    Arguments before, after;
    bool speak;
  };
  const Case cases[] = {
      {{"--speak", "/CHEAT"}, {"/CHEAT"}, true},
      {{"/CHEAT", "--speak"}, {"/CHEAT"}, true},
      {{"--speak"}, {}, true},
      {{"--speak", "--speak", "/DEBUG"}, {"/DEBUG"}, true},
      {{"/CHEAT"}, {"/CHEAT"}, false},
      {{"--SPEAK", "--speak=yes"}, {"--SPEAK", "--speak=yes"}, false},
  };
  for (const Case& c : cases) {
    // The call changes its argument, so it works on a copy: {"--speak", "--speak", "/DEBUG"} has
    // to come back as {"/DEBUG"}, with both copies of the switch gone.
    Arguments arguments = c.before;
    EXPECT_EQ(sdl::TakeSpeakSwitch(arguments), c.speak);
    EXPECT_EQ(arguments, c.after);
  }
}

}  // namespace
