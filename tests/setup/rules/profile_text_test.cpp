// The in-memory profile file answers as the system's profile reader does (these answers were
// read from it; tests/setup/profile_text_test.cpp compares the two under Wine).
#include "setup/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Lookup {
  const char* section;
  const char* key;  // nullptr: the key list
  const char* fallback;
  uint32_t room;
  std::string expected;  // the room's bytes up to the last terminator written, included
};

std::string Ask(const ProfileText& profile, const Lookup& l) {
  std::string room(l.room + 1, '#');
  uint32_t n = profile.GetString(l.section, l.key, l.fallback, room.data(), l.room);
  if (l.room == 0) return room.substr(0, 1) + "/" + std::to_string(n);
  // The answer is the count's characters and the terminator after them.
  EXPECT_EQ(room[n], '\0') << l.key;
  return room.substr(0, n + 1);
}

const char kFile[] =
    "junk=1\r\n[S]\r\n a = 1 2 \r\nA=dup\r\nb\r\n;c=comment\r\n  c=\r\nq=\"quoted\"\r\n"
    "q2=\" x \r\nq3='ab' \r\nsp ace = v\r\n=empty\r\n\tlong=abcdefghijklmnopqrstuvwxyz\r\n"
    "[T]\r\nx=1\r\n[ T ]\r\ny=2\r\n[t]\r\nx=3\r\n[M]\r\nm=1\r\n[U\r\nx=u\r\n[V] trailing\r\n"
    "v=1\r\n[W]x]\r\nw=1\r\n[N]\rn1=1\rn2=2\nnul=a\0b\r\nws=\t\v\fv\v\t \r\neq = b = c \r\n"
    "Q=\"abcd\"\r\nQ1=''\r\nhi=\xe9\x81\x90\r\n";

class ProfileTextTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(ProfileTextTest, AnswersAsTheSystemsReader) {
  ProfileText profile(std::string_view(kFile, sizeof kFile - 1));
  EXPECT_EQ(Ask(profile, GetParam()), GetParam().expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Lookups, ProfileTextTest,
    ::testing::Values(
        // Lists skip lines without "=" and comments, keep duplicates and empty keys; a list
        // cut to the room keeps room - 2 characters and one terminator.
        Lookup{"S", nullptr, "", 48, "a\0A\0c\0q\0q2\0q3\0sp ace\0\0long\0\0"s},
        Lookup{"S", nullptr, "", 20, "a\0A\0c\0q\0q2\0q3\0sp a\0"s},
        Lookup{"S", nullptr, "", 8, "a\0A\0c\0\0"s}, Lookup{"S", nullptr, "", 3, "a\0"s},
        Lookup{"S", nullptr, "", 2, "\0"s}, Lookup{"S", nullptr, "", 1, "\0"s},
        Lookup{"S", nullptr, "", 0, "#/0"}, Lookup{"NONE", nullptr, "dflt", 20, "dflt\0"s},
        // Values: blanks around them go, names match without regard to case, the first wins.
        Lookup{"s", "A", "d", 20, "1 2\0"s}, Lookup{"S", "a", "d", 4, "1 2\0"s},
        Lookup{"S", "a", "d", 3, "1 \0"s}, Lookup{"S", "a", "d", 1, "\0"s},
        Lookup{"S", "b", "d", 20, "d\0"s}, Lookup{"S", "c", "d", 20, "\0"s},
        Lookup{"S", ";c", "d", 20, "comment\0"s}, Lookup{"S", "", "d", 20, "empty\0"s},
        Lookup{"S", "sp ace", "d", 20, "v\0"s},
        // The fallback loses its trailing blanks only, and is cut like a value.
        Lookup{"S", "zz", "  def  ", 20, "  def\0"s}, Lookup{"S", "zz", "defa", 3, "de\0"s},
        Lookup{"S", "zz", nullptr, 20, "\0"s},
        // Quotes: a pair goes; a value cut in quotes keeps one character less.
        Lookup{"S", "q", "d", 20, "quoted\0"s}, Lookup{"S", "q2", "d", 20, "\" x\0"s},
        Lookup{"S", "q3", "d", 20, "ab\0"s}, Lookup{"S", "q3", "d", 3, "a\0"s},
        Lookup{"N", "Q", "", 7, "abcd\0"s}, Lookup{"N", "Q", "", 6, "abcd\0"s},
        Lookup{"N", "Q", "", 5, "abc\0"s}, Lookup{"N", "Q", "", 4, "abc\0"s},
        Lookup{"N", "Q", "", 2, "a\0"s}, Lookup{"N", "Q1", "", 1, "\0"s},
        Lookup{"N", "Q1", "", 3, "\0"s},
        // Sections: names trimmed, the first of a name wins, a line without "]" is nothing,
        // text after "]" is ignored, the name runs to the last "]".
        Lookup{"T", nullptr, "", 40, "x\0\0"s}, Lookup{"T", "x", "", 40, "1\0"s},
        Lookup{" T ", nullptr, "", 40, "\0"s}, Lookup{"M", nullptr, "", 40, "m\0x\0\0"s},
        Lookup{"M", "x", "", 40, "u\0"s}, Lookup{"U", nullptr, "", 40, "\0"s},
        Lookup{"V", nullptr, "", 40, "v\0\0"s}, Lookup{"W]x", nullptr, "", 40, "w\0\0"s},
        Lookup{"W", nullptr, "", 40, "\0"s}, Lookup{"", nullptr, "", 40, "junk\0\0"s},
        // Lines end at CR, LF or NUL; every blank character is trimmed; bytes pass as they are.
        Lookup{"N", "n1", "", 40, "1\0"s}, Lookup{"N", "n2", "", 40, "2\0"s},
        Lookup{"N", "nul", "", 40, "a\0"s}, Lookup{"N", "ws", "", 40, "v\0"s},
        Lookup{"N", "eq", "", 40, "b = c\0"s}, Lookup{"N", "hi", "", 40, "\xe9\x81\x90\0"s},
        Lookup{"n", "HI", "", 40, "\xe9\x81\x90\0"s}));

TEST(ProfileText, NoFileGivesEveryFallback) {
  ProfileText profile("");
  char room[20];
  EXPECT_EQ(profile.GetString("Files", nullptr, "", room, sizeof room), 0u);
  EXPECT_EQ(room[0], '\0');
  EXPECT_EQ(profile.GetString("Application", "Name", "Setup", room, sizeof room), 5u);
  EXPECT_STREQ(room, "Setup");
}

TEST(ProfileText, LatinLettersMatchWithoutRegardToCase) {
  ProfileText profile("[\xc9t\xe9]\r\n\xe9=1\r\n");
  char room[20];
  EXPECT_EQ(profile.GetString("\xe9T\xc9", "\xc9", "", room, sizeof room), 1u);
  EXPECT_STREQ(room, "1");
}

}  // namespace
