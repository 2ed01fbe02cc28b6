/*
 * Checks how script text becomes commands, line by line and as a whole script. Good lines are
 * parsed, written back with ToLine and parsed again, so the two functions must agree on one
 * spelling. Bad lines must throw a ParseError with the line number the caller gave or, from
 * ParseScript, the number counted through the text.
 */
#include <gtest/gtest.h>

#include "script.h"

namespace {

using script::Command;
using script::Kind;

// A line without a command gives a false result and no error. The case ending in a carriage return
// keeps blank lines valid in scripts with CRLF line ends.
TEST(ScriptParse, BlankAndCommentLinesAreSkipped) {
  EXPECT_FALSE(script::ParseLine("", 1));
  EXPECT_FALSE(script::ParseLine("   \r", 1));
  EXPECT_FALSE(script::ParseLine("# key d", 1));
  EXPECT_FALSE(script::ParseLine("  # indented comment", 1));
}

struct GoodLine {
  const char* text;
  const char* canonical;  // what ToLine writes back
};

class ScriptParseGood : public ::testing::TestWithParam<GoodLine> {};

// The written form must be stable: "key esc" becomes "key Esc", which must then come back
// unchanged. The line number is not part of that text, so the second parse may use another one.
TEST_P(ScriptParseGood, ReadsAndWritesBack) {
  auto command = script::ParseLine(GetParam().text, 3);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->line, 3);
  EXPECT_EQ(script::ToLine(*command), GetParam().canonical);
  auto again = script::ParseLine(script::ToLine(*command), 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(script::ToLine(*again), GetParam().canonical);
}

// The coordinates touch the edges of the 640 x 480 screen, and the longest wait is one day in
// milliseconds. A # after "key" is the key itself and starts no comment, and the path of a shot
// keeps its inner blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseGood,
    ::testing::Values(GoodLine{"key d", "key d"}, GoodLine{"key +", "key +"},
                      GoodLine{"key #", "key #"}, GoodLine{"  key D  ", "key D"},
                      GoodLine{"key esc", "key Esc"}, GoodLine{"key Enter\r", "key Enter"},
                      GoodLine{"key Space", "key Space"}, GoodLine{"key F12", "key F12"},
                      GoodLine{"key pgdn", "key PgDn"}, GoodLine{"click 0 479", "click 0 479"},
                      GoodLine{"rclick 639 0", "rclick 639 0"}, GoodLine{"close", "close"},
                      GoodLine{"after 0 key q", "after 0 key q"},
                      GoodLine{"after 250 click 10 20", "after 250 click 10 20"},
                      GoodLine{"after 5 rclick 1 2", "after 5 rclick 1 2"},
                      GoodLine{"wait 86400000", "wait 86400000"}, GoodLine{"dump", "dump"},
                      GoodLine{"tones", "tones"}, GoodLine{"text", "text"},
                      GoodLine{"pixel 320 240", "pixel 320 240"},
                      GoodLine{"shot out dir/table 1.png", "shot out dir/table 1.png"}));

// An extended key's byte is a scan code, not a character: 75 is Left when extended but would
// otherwise be 'K', so both values are checked. F11 and F12 do not follow on from F10's 68.
TEST(ScriptParse, KeyBytes) {
  struct Case {
    const char* text;
    int byte;
    bool extended;
  } cases[] = {{"key Esc", 27, false}, {"key Enter", 13, false}, {"key Backspace", 8, false},
               {"key Tab", 9, false},  {"key Space", 32, false}, {"key Up", 72, true},
               {"key Down", 80, true}, {"key Left", 75, true},   {"key Right", 77, true},
               {"key Home", 71, true}, {"key End", 79, true},    {"key PgUp", 73, true},
               {"key PgDn", 81, true}, {"key Ins", 82, true},    {"key Del", 83, true},
               {"key F1", 59, true},   {"key F10", 68, true},    {"key F11", 133, true},
               {"key F12", 134, true}, {"key a", 'a', false},    {"key ~", '~', false}};
  for (const Case& c : cases) {
    auto command = script::ParseLine(c.text, 1);
    ASSERT_TRUE(command) << c.text;
    EXPECT_EQ(command->kind, Kind::Key) << c.text;
    EXPECT_EQ(command->keyByte, c.byte) << c.text;
    EXPECT_EQ(command->extended, c.extended) << c.text;
  }
}

class ScriptParseBad : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptParseBad, NamesTheLine) {
  try {
    script::ParseLine(GetParam(), 12);
    FAIL() << "accepted: " << GetParam();
  } catch (const script::ParseError& error) {
    EXPECT_EQ(error.line, 12);
    EXPECT_FALSE(error.message.empty());
  }
}

// 640 and 480 are one past the last column and row. The twenty-digit wait does not fit in 64 bits.
// A key or click may follow "after", but wait and dump may not. Command words are case-sensitive,
// so "Dump" fails although "key esc" is accepted.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParseBad,
                         ::testing::Values("press d", "key", "key dd", "key F13", "key \x01",
                                           "click 640 0", "click 0 480", "click -1 0", "click 5",
                                           "click 5 5 5", "click x y", "rclick 1", "after key d",
                                           "after 10", "after 10 wait 5", "after 10 dump",
                                           "after -5 key d", "wait", "wait 1.5",
                                           "wait 99999999999999999999", "dump now", "tones 1",
                                           "pixel 1", "pixel 700 1", "shot", "close now", "Dump"));

TEST(ScriptParse, ScriptReportsTheFirstBadLineByNumber) {
  try {
    script::ParseScript("key d\n\n# fine\nkey t\nbogus\nalso bogus\n");
    FAIL();
  } catch (const script::ParseError& error) {
    EXPECT_EQ(error.line, 5);
  }
  EXPECT_EQ(script::ParseScript("key d\n# c\n\ndump").size(), 2u);
}

}  // namespace
