/*
 * Writes small scripts to the temporary directory, has ReadScript read them and checks the globals
 * it fills: setupSettings, the linked lists of files and icons, and scriptProblems. UseScript must
 * come first, because it puts the path of the new file into setupSettings.scriptPath. ReadIcons
 * comes after ReadScript and builds the program paths from the destination set at that moment.
 * Keys that are unfit or do not fit are expected to be noted or counted while ReadScript still
 * returns 0.
 */
#include "setup/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "setup/bounded_text.h"
#include "tests/support/case_name.h"

namespace {

// Each script gets a file of its own: the profile reader caches files by name.
class ReadScriptTest : public ::testing::Test {
 protected:
  // The lists and settings are globals that outlive a test, so without this reset a test would
  // start with the entries and the destination of the one before it.
  void SetUp() override {
    FreeScriptLists();
    setupSettings = SetupSettings{};
  }
  void TearDown() override {
    FreeScriptLists();
    // The path is empty in a test that never called UseScript. A test may also have deleted its
    // file already; the result is ignored, so that does no harm.
    if (!path_.empty()) DeleteFile(path_.c_str());
  }

  // The counter keeps the files of one process apart, and the process id keeps apart processes
  // that run at the same time.
  void UseScript(const std::string& text) {
    static int counter = 0;
    char dir[MAX_PATH];
    GetTempPath(sizeof dir, dir);
    path_ = std::string(dir) + "script" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++counter) + ".ini";
    // Binary mode writes each newline as the single character given, without adding a carriage
    // return.
    FILE* file = fopen(path_.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fputs(text.c_str(), file);
    fclose(file);
    ASSERT_TRUE(CopyText(setupSettings.scriptPath, sizeof setupSettings.scriptPath, path_.c_str()));
  }

  std::string path_;
};

TEST_F(ReadScriptTest, AMissingScriptGivesEveryDefault) {
  CopyText(setupSettings.scriptPath, sizeof setupSettings.scriptPath, "C:\\nowhere\\SETUP.INI");
  // A missing script is no error: it reads like a script without any keys.
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_STREQ(setupSettings.productName, "Setup");
  EXPECT_EQ(setupSettings.spaceRequired, 1000000);
  EXPECT_STREQ(setupSettings.destDir, "C:");
  // Without a group description the group takes the product's name, which is itself the default
  // here.
  EXPECT_STREQ(setupSettings.groupName, "Setup");
  EXPECT_STREQ(setupSettings.readMeName, "NOREADME");
  EXPECT_EQ(fileList, nullptr);
}

// The lines follow Name=Cardovan under [Application], so a row gives only the key it is about. The
// other columns then hold the defaults: C: for the directory, 1000000 for the space and the
// product's name for the group.
struct ApplicationCase {
  const char* name;
  const char* lines;
  const char* destDir;
  int32_t space;
  const char* group;
};

// Only the parameter interface is added, because ReadScriptTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ApplicationKeysTest : public ReadScriptTest,
                            public ::testing::WithParamInterface<ApplicationCase> {};

TEST_P(ApplicationKeysTest, AreReadAndConverted) {
  const ApplicationCase& c = GetParam();
  UseScript(std::string("[Application]\nName=Cardovan\n") + c.lines);
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_STREQ(setupSettings.destDir, c.destDir);
  EXPECT_EQ(setupSettings.spaceRequired, c.space);
  EXPECT_STREQ(setupSettings.groupName, c.group);
  EXPECT_STREQ(setupSettings.productName, "Cardovan");
}

// A key that is present but empty differs from a missing one: Directory= gives an empty directory,
// not C:. In the same way SpaceRequired=abc gives 0, not the default of 1000000.
INSTANTIATE_TEST_SUITE_P(
    ReadScript, ApplicationKeysTest,
    ::testing::Values(
        ApplicationCase{"directory loses its trailing backslash", "Directory=C:\\GAME\\\n",
                        "C:\\GAME", 1000000, "Cardovan"},
        ApplicationCase{"directory loses one of two backslashes only", "Directory=C:\\GAME\\\\\n",
                        "C:\\GAME\\", 1000000, "Cardovan"},
        ApplicationCase{"directory without a backslash is kept", "Directory=C:\\GAME\n", "C:\\GAME",
                        1000000, "Cardovan"},
        ApplicationCase{"directory of one backslash becomes empty", "Directory=\\\n", "", 1000000,
                        "Cardovan"},
        ApplicationCase{"empty directory stays empty", "Directory=\n", "", 1000000, "Cardovan"},
        ApplicationCase{"space without digits is 0", "SpaceRequired=abc\n", "C:", 0, "Cardovan"},
        ApplicationCase{"space skips blanks and stops at a letter", "SpaceRequired=  2048 bytes\n",
                        "C:", 2048, "Cardovan"},
        ApplicationCase{"group description in any case", "group description=Card Games\n",
                        "C:", 1000000, "Card Games"}),
    NameFromRow{});

TEST_F(ReadScriptTest, FilesComeBeforeSystemEntriesInScriptOrder) {
  // [System] stands first in the script, yet its entry must come last in the list. The lower-case
  // [files] checks that section names match in any case.
  UseScript(
      "[System]\nCARDS.DLL=Card faces,2,d\n"
      "[Application]\nName=Cardovan\nReadMe=noreadme\n"
      "[files]\nCARDOVAN.EX_=The game,,1,,y\nREADME.TXT=Read me, 1, P\nHELP.HLP=Help\n"
      "[Other]\nIGNORED.TXT=x,1,Y\n");
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_STREQ(setupSettings.readMeName, "noreadme");
  // A run of commas separates like a single one, so "The game,,1,,y" still gives disk 1 and mode
  // Y. The mode is the first character of its field in upper case, which for " P" is the blank.
  // Fields left out give disk 0 and mode Y, as for HELP.HLP.
  struct Expected {
    const char* name;
    const char* description;
    int disk;
    char mode;
    WORD toSystem;
  } expected[] = {
      {"CARDOVAN.EX_", "The game", 1, 'Y', 0},
      {"README.TXT", "Read me", 1, ' ', 0},
      {"HELP.HLP", "Help", 0, 'Y', 0},
      {"CARDS.DLL", "Card faces", 2, 'D', 1},
  };
  const FileEntry* entry = fileList;
  for (const Expected& e : expected) {
    ASSERT_NE(entry, nullptr) << e.name;
    EXPECT_STREQ(entry->sourceName, e.name);
    EXPECT_STREQ(entry->description, e.description) << e.name;
    EXPECT_EQ(entry->diskNumber, e.disk) << e.name;
    EXPECT_EQ(entry->overwriteMode, e.mode) << e.name;
    EXPECT_EQ(entry->toSystem, e.toSystem) << e.name;
    entry = entry->next;
  }
  // The walk ends after four entries, so nothing from [Other] was taken in.
  EXPECT_EQ(entry, nullptr);
  // The tail must be the very node the walk ended on, the one from [System].
  EXPECT_EQ(fileListTail->next, nullptr);
  EXPECT_STREQ(fileListTail->sourceName, "CARDS.DLL");
}

TEST_F(ReadScriptTest, OverlongValuesAreCutToTheirRooms) {
  std::string longName(100, 'N');
  UseScript("[Application]\nName=" + longName + "\nReadMe=" + longName +
            "\n[Files]\nCARDOVAN.EXE=" + std::string(300, 'd') + ",1,Y\n");
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_EQ(strlen(setupSettings.productName), 64u);
  EXPECT_EQ(strlen(setupSettings.readMeName), sizeof setupSettings.readMeName - 1);
  // The group is copied from the product's name but has less room: the same 100 letters leave 64
  // there and 40 here.
  EXPECT_EQ(strlen(setupSettings.groupName), 40u);
  ASSERT_NE(fileList, nullptr);
  EXPECT_EQ(strlen(fileList->description), 40u);
}

// The two key texts go under [Files] and [System]; noted is the key expected in scriptProblems,
// empty for none, and toSystem is 1 if that key stood under [System].
struct FileKeyCase {
  const char* name;
  const char* files;
  const char* system;
  const char* noted;
  WORD toSystem;
};

class FileKeyTest : public ReadScriptTest, public ::testing::WithParamInterface<FileKeyCase> {};

TEST_P(FileKeyTest, AKeyThatIsNoFileNameIsNotedNotCut) {
  const FileKeyCase& c = GetParam();
  UseScript(std::string("[Files]\n") + c.files + "[System]\n" + c.system);
  // A bad key does not fail the read; it is left in scriptProblems for the caller to act on.
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_STREQ(scriptProblems.badFileName, c.noted);
  EXPECT_EQ(scriptProblems.badFileToSystem, c.toSystem);
  ASSERT_NE(fileList, nullptr);
  EXPECT_STREQ(fileList->sourceName, "GOOD.TXT");
  EXPECT_EQ(fileList->next, nullptr) << "no entry for a name that is no file name";
}

// TOOLONGNAME.DATA has 16 characters where 12 are allowed. BAD*NAME is just as unfit, but the
// first key noted is not replaced by a later one.
INSTANTIATE_TEST_SUITE_P(
    ReadScript, FileKeyTest,
    ::testing::Values(FileKeyCase{"the first of two bad keys is noted",
                                  "GOOD.TXT=a,1,Y\nTOOLONGNAME.DATA=b,1,Y\nBAD*NAME=c,1,Y\n", "",
                                  "TOOLONGNAME.DATA", 0},
                      FileKeyCase{"a system key with a path", "GOOD.TXT=a,1,Y\n",
                                  "..\\WIN.INI=b,1,Y\n", "..\\WIN.INI", 1},
                      FileKeyCase{"good names only", "GOOD.TXT=a,1,Y\n", "", "", 0}),
    NameFromRow{});

TEST_F(ReadScriptTest, AFileKeyTooLongToShowWholeIsShownCut) {
  UseScript("[Files]\n" + std::string(100, 'X') + "=a,1,Y\n");
  ASSERT_EQ(ReadScript(), 0);
  // The dots show that the key goes on; without them the 61 characters would look like the whole
  // key.
  EXPECT_EQ(std::string(scriptProblems.badFileName), std::string(61, 'X') + "...");
}

TEST_F(ReadScriptTest, EntriesBeyondTheKeyListAreCountedNotLost) {
  // 315 names of 12 characters and their terminators fill a key list of 4,097 characters.
  std::string files = "[Files]\n";
  // Counting from 1000000 keeps each name at 12 characters. With terminators 315 names take 4,095,
  // and the list's closing terminator makes 4,096; one more name would need 4,109.
  for (int i = 0; i < 5000; ++i) files += "F" + std::to_string(1000000 + i) + ".DAT=File,1,Y\n";
  UseScript(files + "[System]\nSYS.DLL=System,1,Y\n");
  ASSERT_EQ(ReadScript(), 0);
  int kept = 0;
  const FileEntry* last = nullptr;
  for (const FileEntry* e = fileList; e != nullptr; e = e->next) {
    // Entries of both sections share one list, so those from [System] are passed over here, while
    // last still moves on to them.
    if (!e->toSystem) ++kept;
    last = e;
  }
  EXPECT_EQ(kept, 315);
  EXPECT_STREQ(fileList->sourceName, "F1000000.DAT");
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->sourceName, "SYS.DLL") << "the other section has its own list";
  // This total covers both sections, 5000 and 1, but only [Files] ran over, which leaves out
  // 4,685.
  EXPECT_EQ(scriptProblems.filesListed, 5001);
  EXPECT_EQ(scriptProblems.filesLeftOut, 5000 - 315);
  // A name that the full key list cuts off in the middle must not be noted as a bad file name.
  EXPECT_STREQ(scriptProblems.badFileName, "");
}

// A list made long by one key that is no file name is that key's problem, not "2 files, more
// than Setup can read".
TEST_F(ReadScriptTest, AKeyLongerThanTheKeyListIsNamedNotCountedAsLeftOut) {
  UseScript("[Files]\n" + std::string(5000, 'A') + "=Long,1,Y\nB.DAT=B,1,Y\n[Icons]\n" +
            std::string(5000, 'I') + "=Long\nB.DAT=B\n");
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_EQ(scriptProblems.filesLeftOut, 0);
  EXPECT_EQ(scriptProblems.iconsLeftOut, 0);
  EXPECT_STREQ(scriptProblems.badFileName, (std::string(61, 'A') + "...").c_str());
  EXPECT_STREQ(scriptProblems.badIconName, (std::string(61, 'I') + "...").c_str());
  // B.DAT stands after the 5,000-character key, so finding it shows that one key larger than the
  // whole key list does not hide those behind it.
  ASSERT_NE(fileList, nullptr);
  EXPECT_STREQ(fileList->sourceName, "B.DAT");
}

TEST_F(ReadScriptTest, IconsAreBuiltFromTheChosenDestination) {
  // The whole value is the title, commas included, unlike in [Files], where commas separate
  // fields. An empty title still gives an entry.
  UseScript("[Icons]\nCARDOVAN.EXE=Cardovan\nREADME.TXT=Notes, (the long way)\nHELP.EXE=\n");
  ASSERT_EQ(ReadScript(), 0);
  // The destination changes between the two calls, so paths built with the default directory would
  // fail here.
  CopyText(setupSettings.destDir, sizeof setupSettings.destDir, "D:\\GAMES\\CARDS");
  ReadIcons();
  const char* expected[][2] = {{"Cardovan", "D:\\GAMES\\CARDS\\CARDOVAN.EXE"},
                               {"Notes, (the long way)", "D:\\GAMES\\CARDS\\README.TXT"},
                               {"", "D:\\GAMES\\CARDS\\HELP.EXE"}};
  const IconEntry* icon = iconList;
  for (const auto& e : expected) {
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->title, e[0]);
    EXPECT_STREQ(icon->programPath, e[1]);
    icon = icon->next;
  }
  EXPECT_EQ(icon, nullptr);
}

TEST_F(ReadScriptTest, TheIconListIsReadWithTheScriptNotAfterTheCopy) {
  // After the copy the script may have left the drive with the first disk.
  UseScript("[Icons]\nCARDOVAN.EXE=Cardovan\nREADME.TXT=Read me\n");
  ASSERT_EQ(ReadScript(), 0);
  // With the file gone, ReadIcons can work only from what ReadScript has kept in memory.
  ASSERT_TRUE(DeleteFile(path_.c_str()));
  CopyText(setupSettings.destDir, sizeof setupSettings.destDir, "C:\\CARDOVAN");
  ReadIcons();
  ASSERT_NE(iconList, nullptr);
  EXPECT_STREQ(iconList->title, "Cardovan");
  EXPECT_STREQ(iconList->programPath, "C:\\CARDOVAN\\CARDOVAN.EXE");
  ASSERT_NE(iconList->next, nullptr);
  EXPECT_STREQ(iconList->next->title, "Read me");
  EXPECT_STREQ(iconList->next->programPath, "C:\\CARDOVAN\\README.TXT");
  EXPECT_EQ(iconList->next->next, nullptr);
  EXPECT_EQ(iconListTail, iconList->next);
}

TEST_F(ReadScriptTest, IconsBeyondTheKeyListAreCountedNotLost) {
  // As for [Files]: 315 names of 12 characters fill a key list of 4,097 characters.
  std::string icons = "[Files]\nGAME.EXE=Game,1,Y\n[Icons]\n";
  for (int i = 0; i < 5000; ++i) icons += "I" + std::to_string(1000000 + i) + ".EXE=Item\n";
  UseScript(icons);
  ASSERT_EQ(ReadScript(), 0);
  int kept = 0;
  const IconEntry* last = nullptr;
  for (const IconEntry* e = iconList; e != nullptr; e = e->next) {
    ++kept;
    last = e;
  }
  EXPECT_EQ(kept, 315);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(iconList->programName, "I1000000.EXE");
  // Counting starts at 0, so number 314 is the 315th name: the list keeps the beginning of the
  // section and drops its end.
  EXPECT_STREQ(last->programName, "I1000314.EXE");
  EXPECT_EQ(iconListTail, last);
  EXPECT_EQ(scriptProblems.iconsListed, 5000);
  EXPECT_EQ(scriptProblems.iconsLeftOut, 5000 - 315);
  EXPECT_EQ(scriptProblems.filesListed, 1) << "the icons are counted apart from the files";
  EXPECT_EQ(scriptProblems.filesLeftOut, 0);
  EXPECT_STREQ(scriptProblems.badIconName, "");
}

TEST_F(ReadScriptTest, AnIconKeyTooLongForItsRoomIsNotedNotCut) {
  // Cut to 130 characters, the first long key would name the program the second one is.
  std::string fits(126, 'L');
  // This key has 134 characters, and its first 130 are exactly the key that follows it in the
  // script.
  std::string longer = fits + ".EXE.BAK";
  std::string longest(200, 'M');
  UseScript("[Icons]\nGAME.EXE=Game\n" + longer + "=Long\n" + fits + ".EXE=Fits\n" + longest +
            "=Longest\n");
  ASSERT_EQ(ReadScript(), 0);
  EXPECT_EQ(std::string(scriptProblems.badIconName), std::string(61, 'L') + "...")
      << "the first key too long, shown cut";
  // A key refused for its length still counts as listed, but not as left out, which is kept for
  // keys beyond the key list.
  EXPECT_EQ(scriptProblems.iconsListed, 4);
  EXPECT_EQ(scriptProblems.iconsLeftOut, 0);
  ASSERT_NE(iconList, nullptr);
  EXPECT_STREQ(iconList->programName, "GAME.EXE");
  ASSERT_NE(iconList->next, nullptr);
  EXPECT_EQ(iconList->next->programName, fits + ".EXE") << "130 characters fit whole";
  EXPECT_STREQ(iconList->next->title, "Fits");
  EXPECT_EQ(iconList->next->next, nullptr) << "no entry for a key that does not fit";
}

// 4 names of 12 characters and 337 of 11, each with its terminator, and the list's closing
// terminator: exactly the 4,097 characters of a key list.
std::vector<std::string> NamesFillingAKeyList() {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back("G" + std::to_string(1000000 + i) + ".DAT");
  for (int i = 0; i < 337; ++i) names.push_back("F" + std::to_string(100000 + i) + ".DAT");
  // Starts at 1 for the closing terminator: 1 + 4 * 13 + 337 * 12 = 4,097.
  size_t used = 1;
  for (const std::string& name : names) used += name.size() + 1;
  // If the shape of the names changes, this fails here, before the tests that use them go on with
  // a list that no longer fills its room.
  EXPECT_EQ(used, 4097u);
  return names;
}

// The section decides both the header written to the script and which list and counters are
// checked; oneMore adds a name for which no room is left.
struct FullListCase {
  const char* name;
  const char* section;
  bool oneMore;
};

class FullKeyListTest : public ReadScriptTest,
                        public ::testing::WithParamInterface<FullListCase> {};

TEST_P(FullKeyListTest, KeepsAListThatExactlyFillsItsRoomAndCountsOneBeyond) {
  const FullListCase& c = GetParam();
  std::vector<std::string> names = NamesFillingAKeyList();
  // Five characters and a terminator bring the list to 4,103, which is 6 too many.
  if (c.oneMore) names.push_back("Z.DAT");
  bool icons = std::string(c.section) == "Icons";
  std::string script = icons ? "[Files]\nGAME.EXE=Game,1,Y\n" : "";
  script += std::string("[") + c.section + "]\n";
  for (const std::string& name : names) script += name + (icons ? "=Item\n" : "=File,1,Y\n");
  UseScript(script);
  ASSERT_EQ(ReadScript(), 0);
  std::vector<std::string> kept;
  if (icons) {
    for (const IconEntry* e = iconList; e != nullptr; e = e->next) kept.push_back(e->programName);
  } else {
    for (const FileEntry* e = fileList; e != nullptr; e = e->next) kept.push_back(e->sourceName);
  }
  // 4 + 337 = 341 names fit, so with oneMore only Z.DAT is missing. Comparing the names, not just
  // their number, also proves their order and that the last one is whole.
  std::vector<std::string> wanted(names.begin(), names.begin() + 341);
  EXPECT_EQ(kept, wanted);
  int32_t listed = icons ? scriptProblems.iconsListed : scriptProblems.filesListed;
  int32_t leftOut = icons ? scriptProblems.iconsLeftOut : scriptProblems.filesLeftOut;
  // The name left out is still counted as listed, so this is 342 with oneMore and 341 without.
  EXPECT_EQ(listed, static_cast<int32_t>(names.size()));
  EXPECT_EQ(leftOut, c.oneMore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ReadScript, FullKeyListTest,
                         ::testing::Values(FullListCase{"files filling the list", "Files", false},
                                           FullListCase{"one file beyond", "Files", true},
                                           FullListCase{"icons filling the list", "Icons", false},
                                           FullListCase{"one icon beyond", "Icons", true}),
                         NameFromRow{});

// The length is that of the whole key, extension included.
struct IconKeyCase {
  const char* name;
  size_t length;
  bool kept;
};

class IconKeyRoomTest : public ReadScriptTest, public ::testing::WithParamInterface<IconKeyCase> {};

TEST_P(IconKeyRoomTest, AKeyOneShortOfItsRoomIsKeptWholeAndOneAsLongIsRefused) {
  const IconKeyCase& c = GetParam();
  // The rows are chosen for this size: 130 characters and a terminator just fill it, 131 do not.
  // Should the room change, the test stops here and the rows must change with it.
  ASSERT_EQ(sizeof IconEntry::programName, 131u);
  // The extension takes 4 characters, so a length of 130 gives 126 letters before it.
  std::string key = std::string(c.length - 4, 'K') + ".EXE";
  UseScript("[Icons]\n" + key + "=Item\n");
  ASSERT_EQ(ReadScript(), 0);
  if (c.kept) {
    ASSERT_NE(iconList, nullptr);
    EXPECT_EQ(iconList->programName, key);
    EXPECT_STREQ(scriptProblems.badIconName, "");
  } else {
    // The refused key was the only one, so the list must stay null and not hold an entry with an
    // empty or shortened name.
    EXPECT_EQ(iconList, nullptr);
    EXPECT_EQ(std::string(scriptProblems.badIconName), std::string(61, 'K') + "...");
  }
}

INSTANTIATE_TEST_SUITE_P(ReadScript, IconKeyRoomTest,
                         ::testing::Values(IconKeyCase{"room less one", 130, true},
                                           IconKeyCase{"room", 131, false}),
                         NameFromRow{});

}  // namespace
