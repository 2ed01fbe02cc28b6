/*
 * Checks that IsTemporaryName takes ~SETUP, one digit or letter and .TMP, in either case, and
 * refuses near misses such as two digits, none, or an underscore.
 */
#include "setup/temporary_name.h"

#include <gtest/gtest.h>

namespace {

TEST(IsTemporaryName, TakesOnlyTheCopysOwnNames) {
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {"~SETUP0.TMP", true},
      {"~SETUPZ.TMP", true},
      {"~setupk.tmp", true},
      {"~SETUP.TMP", false},
      {"~SETUP10.TMP", false},
      {"~SETUP_.TMP", false},
      {"~SETUP1.TXT", false},
      {"SETUP1.TMP", false},
      {"~SETUP1.TMPX", false},
      {"stp20f5.tmp", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
}

}  // namespace
