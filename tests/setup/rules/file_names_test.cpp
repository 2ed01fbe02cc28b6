/*
 * Checks IsDiskFileName against a table of names that pass or fail as one file name of at most 12
 * characters, with no path, wildcard, device name or closing dot or blank.
 */
#include "setup/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(IsDiskFileName, TakesOneFileNameThatFitsTheRoom) {
  // The length counts, not the split into 8 and 3: README.TXT_ has 11 characters and passes.
  // Device names fail in either case and with an extension, but COM10 is an ordinary name.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"CARDOVAN.EXE", true},
      {"GAME.EX_", true},
      {"README.TXT_", true},  // as Debian's mscompress names it
      {"A", true},
      {"~$!#%&'(.)-@", true},
      {"MY FILE.TXT", true},
      {"\xC4PFEL.TXT", true},    // a letter of the code page
      {"CARDOVANX.EXE", false},  // 13 characters
      {"TOOLONGNAME.DATA", false},
      {"", false},
      {".", false},
      {"..", false},
      {"NAME.", false},
      {"NAME ", false},
      {"..\\WIN.INI", false},
      {"DIR\\A.TXT", false},
      {"C:A.TXT", false},
      {"A/B", false},
      {"WILD*.TXT", false},
      {"WHAT?.TXT", false},
      {"Q\"UOTE", false},
      {"A<B", false},
      {"A>B", false},
      {"A|B", false},
      {"TAB\tX", false},
      {"CON", false},
      {"con.txt", false},
      {"NUL.DAT", false},
      {"clock$", false},
      {"COM1", false},
      {"LPT9.TXT", false},
      {"COM0", true},
      {"COM10", true},
      {"CONSOLE.TXT", true},
      {"AUXILIAR.Y", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDiskFileName(c.name), c.valid) << c.name;
}

}  // namespace
