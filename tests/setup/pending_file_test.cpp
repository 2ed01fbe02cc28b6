#include "setup/pending_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/setup/temp_folder.h"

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

TEST(RemoveLeftoverFiles, RemovesTheTemporaryFilesAndNothingElse) {
  TempFolder folder;
  for (const char* name : {"~SETUP0.TMP", "~setupq.tmp", "~SETUP.TMP", "~SETUP10.TMP",
                           "~SETUP1.TXT", "stp20f5.tmp", "GAME.EXE"}) {
    folder.Put(name, "bytes");
  }
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP5.TMP").c_str(), nullptr));
  RemoveLeftoverFiles(folder.path().c_str());
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GAME.EXE", "stp20f5.tmp", "~SETUP.TMP", "~SETUP1.TXT",
                                             "~SETUP10.TMP", "~SETUP5.TMP"}));
}

TEST(RemoveLeftoverFiles, LeavesAFileThatIsBeingWritten) {
  TempFolder folder;
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  RemoveLeftoverFiles(folder.path().c_str());
  EXPECT_NE(GetFileAttributes(pending.path()), INVALID_FILE_ATTRIBUTES);
}

TEST(PendingFile, TakesTheNextNameWhenOneIsInUseAndNeverOverwritesIt) {
  TempFolder folder;
  folder.Put("~SETUP0.TMP", "someone's");
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  EXPECT_EQ(std::string(pending.path()), folder.PathOf("~SETUP1.TMP"));
  ASSERT_TRUE(pending.Write("new", 3));
  ASSERT_TRUE(pending.PutInPlace(folder.PathOf("GAME.DAT").c_str(), 0, 0, false));
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GAME.DAT", "~SETUP0.TMP"}));
}

TEST(PendingFile, FailsWhenEveryNameIsTaken) {
  TempFolder folder;
  for (const char* mark = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; *mark != '\0'; ++mark) {
    folder.Put(std::string("~SETUP") + *mark + ".TMP", "");
  }
  PendingFile pending;
  EXPECT_FALSE(pending.Create(folder.path().c_str()));
}

TEST(PendingFile, AFileNeverPutInPlaceIsRemoved) {
  TempFolder folder;
  {
    PendingFile pending;
    ASSERT_TRUE(pending.Create(folder.path().c_str()));
    ASSERT_TRUE(pending.Write("half", 4));
  }
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
