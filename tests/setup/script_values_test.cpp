#include "setup/script_values.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ParseDecimal, ReadsLikeTheScriptConversion) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"1000000", 1000000},
      {"  42", 42},
      {"\t-17abc", -17},
      {"+8", 8},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"12 34", 12},
      {"2147483647", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

struct SplitCase {
  const char* value;
  const char* description;
  int disk;
  char mode;
};

TEST(SplitFileValue, SplitsAtCommasAndConvertsTheFields) {
  SplitCase cases[] = {
      {"The game,1,Y", "The game", 1, 'Y'},
      {"The game,,2,,n", "The game", 2, 'N'},  // runs of commas are one separator
      {",,Read me,3,p", "Read me", 3, 'P'},    // leading commas are skipped
      {"Help, 4,D", "Help", 4, 'D'},           // a blank before the disk number does no harm
      {"Help,4, N", "Help", 4, ' '},           // a blank before the mode is the mode
      {"Help,4,new", "Help", 4, 'N'},          // only the first character counts
      {"Help,4,x", "Help", 4, 'X'},
      {"Help,4,{", "Help", 4, '{'},  // only a to z change case
      {"Help,4", "Help", 4, 'Y'},    // missing fields: mode Y
      {"Help", "Help", 0, 'Y'},
      {"", "", 0, 'Y'},
      {"A & B,-2,y", "A & B", -2, 'Y'},
      {"Disk,70000,Y", "Disk", 4464, 'Y'},  // stored in 16 bits
  };
  for (const SplitCase& c : cases) {
    FileEntry entry = {};
    SplitFileValue(c.value, &entry);
    EXPECT_STREQ(entry.description, c.description) << c.value;
    EXPECT_EQ(entry.diskNumber, c.disk) << c.value;
    EXPECT_EQ(entry.overwriteMode, c.mode) << c.value;
  }
}

TEST(SplitFileValue, CutsALongDescriptionToItsRoom) {
  char value[200];
  memset(value, 'd', 100);
  strcpy(value + 100, ",1,Y");
  FileEntry entry = {};
  entry.toSystem = 7;
  SplitFileValue(value, &entry);
  EXPECT_EQ(strlen(entry.description), 40u);
  EXPECT_EQ(entry.diskNumber, 1);
  EXPECT_EQ(entry.overwriteMode, 'Y');
  EXPECT_EQ(entry.toSystem, 7) << "the field after the description is untouched";
}

}  // namespace
