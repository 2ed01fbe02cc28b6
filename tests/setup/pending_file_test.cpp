/*
 * Follows a file from its temporary name to its installed one, on real files. Create opens it in
 * ~SETUP.TMP, or beside the installed files if that folder cannot be made; Write and SetDate fill
 * it, MoveTo gives it its final name, and RemoveTemporaryFolder then drops the empty folder. A
 * PendingFile destroyed without a successful MoveTo takes its file with it. RemoveLeftoverFiles
 * clears what an interrupted run left, choosing by name.
 */
#include "setup/pending_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/setup/temp_folder.h"

namespace {

TEST(RemoveLeftoverFiles, RemovesTheTemporaryFilesAndNothingElse) {
  TempFolder folder;
  for (const char* name : {"~SETUP0.TMP", "~setupq.tmp", "~SETUP.TMP", "~SETUP10.TMP",
                           "~SETUP1.TXT", "stp20f5.tmp", "GAME.EXE"}) {
    folder.Put(name, "bytes");
  }
  // The name fits the pattern, but this is a folder and must survive.
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP5.TMP").c_str(), nullptr));
  RemoveLeftoverFiles(folder.path().c_str());
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GAME.EXE", "stp20f5.tmp", "~SETUP.TMP", "~SETUP1.TXT",
                                             "~SETUP10.TMP", "~SETUP5.TMP"}));
}

TEST(RemoveLeftoverFiles, EmptiesAndRemovesTheTemporaryFolder) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP.TMP").c_str(), nullptr));
  folder.Put("~SETUP.TMP\\~SETUP0.TMP", "half a file");
  folder.Put("~SETUP.TMP\\~SETUP7.TMP", "half another");
  folder.Put("GAME.EXE", "bytes");
  RemoveLeftoverFiles(folder.path().c_str());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"GAME.EXE"});
}

TEST(RemoveLeftoverFiles, KeepsATemporaryFolderThatHoldsOtherFiles) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP.TMP").c_str(), nullptr));
  folder.Put("~SETUP.TMP\\~SETUP0.TMP", "half a file");
  folder.Put("~SETUP.TMP\\NOTES.TXT", "someone's");
  RemoveLeftoverFiles(folder.path().c_str());
  // A leftover inside is deleted even when another file keeps the folder itself from being
  // removed.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"~SETUP.TMP"});
  EXPECT_EQ(GetFileAttributes(folder.PathOf("~SETUP.TMP\\~SETUP0.TMP").c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributes(folder.PathOf("~SETUP.TMP\\NOTES.TXT").c_str()),
            INVALID_FILE_ATTRIBUTES);
  DeleteFile(folder.PathOf("~SETUP.TMP\\NOTES.TXT").c_str());
}

TEST(RemoveLeftoverFiles, LeavesAFileThatIsBeingWritten) {
  TempFolder folder;
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  RemoveLeftoverFiles(folder.path().c_str());
  // The name fits the pattern of a leftover, so being open through pending is what has to spare
  // the file.
  EXPECT_NE(GetFileAttributes(pending.path()), INVALID_FILE_ATTRIBUTES);
}

std::vector<std::string> SortedNames(const TempFolder& folder) {
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PendingFile, IsWrittenInTheTemporaryFolderWhichTheEndOfTheCopyRemoves) {
  TempFolder folder;
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  EXPECT_EQ(std::string(pending.path()), folder.PathOf("~SETUP.TMP\\~SETUP0.TMP"));
  ASSERT_TRUE(pending.Write("new", 3));
  ASSERT_TRUE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), false));
  // MoveTo empties the temporary folder but does not remove it; that is left to
  // RemoveTemporaryFolder.
  EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"GAME.DAT", "~SETUP.TMP"}));
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"GAME.DAT"});
}

TEST(PendingFile, TakesTheNextNameWhenOneIsInUseAndNeverOverwritesIt) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP.TMP").c_str(), nullptr));
  folder.Put("~SETUP.TMP\\~SETUP0.TMP", "someone's");
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  EXPECT_EQ(std::string(pending.path()), folder.PathOf("~SETUP.TMP\\~SETUP1.TMP"));
  ASSERT_TRUE(pending.Write("new", 3));
  ASSERT_TRUE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), false));
  RemoveTemporaryFolder(folder.path().c_str());
  // The folder stays because the other ~SETUP0.TMP is still in it.
  EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"GAME.DAT", "~SETUP.TMP"}));
  EXPECT_NE(GetFileAttributes(folder.PathOf("~SETUP.TMP\\~SETUP0.TMP").c_str()),
            INVALID_FILE_ATTRIBUTES);
  DeleteFile(folder.PathOf("~SETUP.TMP\\~SETUP0.TMP").c_str());
}

// A file of the folder's name (someone's) leaves the temporary file beside the installed ones.
TEST(PendingFile, IsWrittenBesideTheInstalledFilesWhenTheFolderCannotBeMade) {
  TempFolder folder;
  folder.Put("~SETUP.TMP", "someone's");
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  EXPECT_EQ(std::string(pending.path()), folder.PathOf("~SETUP0.TMP"));
  ASSERT_TRUE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), false));
  // The file that bears the folder's name must survive this call.
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"GAME.DAT", "~SETUP.TMP"}));
}

TEST(PendingFile, FailsWhenEveryNameIsTaken) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectory(folder.PathOf("~SETUP.TMP").c_str(), nullptr));
  // Takes all 36 marks both in the folder and in the fallback place beside it, 72 files in all, so
  // that Create has nowhere left to go.
  for (const char* mark = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; *mark != '\0'; ++mark) {
    folder.Put(std::string("~SETUP.TMP\\~SETUP") + *mark + ".TMP", "");
    folder.Put(std::string("~SETUP") + *mark + ".TMP", "");
  }
  PendingFile pending;
  EXPECT_FALSE(pending.Create(folder.path().c_str()));
  // All of those files fit the leftover pattern, so this one call clears them.
  RemoveLeftoverFiles(folder.path().c_str());
}

TEST(PendingFile, DoesNotMoveOverAFileUnlessAskedTo) {
  TempFolder folder;
  folder.Put("GAME.DAT", "the old game");
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  ASSERT_TRUE(pending.Write("new", 3));
  EXPECT_FALSE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), false));
  // Read straight after MoveTo, because another system call could replace the error code.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // A refused move leaves the pending file intact, so the same object can be moved again.
  ASSERT_TRUE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), true));
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"GAME.DAT"});
}

TEST(PendingFile, AFileNeverPutInPlaceIsRemoved) {
  TempFolder folder;
  {
    // The inner block ends the object's life before RemoveTemporaryFolder runs; a file still in
    // the folder would keep it from being removed.
    PendingFile pending;
    ASSERT_TRUE(pending.Create(folder.path().c_str()));
    ASSERT_TRUE(pending.Write("half", 4));
  }
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_TRUE(folder.Names().empty());
}

TEST(PendingFile, ReplacesAnInstalledFileWithItsBytesAndDate) {
  TempFolder folder;
  folder.Put("GAME.DAT", "the old game");
  PendingFile pending;
  ASSERT_TRUE(pending.Create(folder.path().c_str()));
  ASSERT_TRUE(pending.Write("new", 3));
  // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below, so
  // 14 stands for 1994 and the word is 7168 + 192 + 15 = 7375.
  const WORD date = (14 << 9) | (6 << 5) | 15;  // 15 June 1994
  // A DOS time holds the hour from bit 11, the minute from bit 5 and half the seconds below, so
  // this is 12:30:00.
  const WORD time = (12 << 11) | (30 << 5);
  pending.SetDate(date, time);
  ASSERT_TRUE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), true));
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"GAME.DAT"});
  EXPECT_EQ(BytesOf(folder.PathOf("GAME.DAT")), "new");
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesEx(folder.PathOf("GAME.DAT").c_str(), GetFileExInfoStandard, &data));
  WORD gotDate = 0;
  WORD gotTime = 0;
  // This conversion applies no time zone, so the words match only if SetDate stored them without a
  // zone shift too.
  FileTimeToDosDateTime(&data.ftLastWriteTime, &gotDate, &gotTime);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
}

TEST(PendingFile, AnInstalledFileThatCannotBeReplacedStaysAsItWas) {
  TempFolder folder;
  folder.Put("GAME.DAT", "the old game");
  // Another program has it open and shares nothing.
  HANDLE held = CreateFile(folder.PathOf("GAME.DAT").c_str(), GENERIC_READ, 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    // The destructor removes the new bytes after the failed move, which is why GAME.DAT is the
    // only name left below.
    PendingFile pending;
    ASSERT_TRUE(pending.Create(folder.path().c_str()));
    ASSERT_TRUE(pending.Write("new", 3));
    EXPECT_FALSE(pending.MoveTo(folder.PathOf("GAME.DAT").c_str(), true));
  }
  // Must come before BytesOf, since the handle shares nothing and would keep the file from being
  // read.
  CloseHandle(held);
  RemoveTemporaryFolder(folder.path().c_str());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"GAME.DAT"});
  EXPECT_EQ(BytesOf(folder.PathOf("GAME.DAT")), "the old game");
}

}  // namespace
