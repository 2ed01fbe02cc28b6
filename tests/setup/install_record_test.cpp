/*
 * Runs installs, commits and roll backs on real files in a temporary folder. Replaced files wait
 * in a ~SETUPn.OLD subfolder until CommitInstallation drops them or RollBackInstallation puts them
 * back. Neither call takes an argument, so the record belongs to the process, and a test that
 * records something has to end with one of them.
 */
#include "setup/install_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/setup/temp_folder.h"

namespace {

// Sorts a copy, so that comparisons do not depend on the order in which the folder is listed.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Returns a Win32 error code. strlen leaves out the terminator, so the file holds just the text.
DWORD Install(const TempFolder& folder, const char* name, const char* bytes) {
  PendingFile pending;
  if (!pending.Create(folder.path().c_str())) return GetLastError();
  pending.Write(bytes, static_cast<UINT>(strlen(bytes)));
  DWORD result = InstallPendingFile(&pending, folder.PathOf(name).c_str(), folder.path().c_str());
  RemoveTemporaryFolder(folder.path().c_str());
  return result;
}

TEST(InstallRecord, ARollBackRemovesTheNewFilesAndPutsTheReplacedOnesBack) {
  TempFolder folder;
  folder.Put("OLD.DAT", "version 1");
  folder.Put("OTHER.DAT", "not ours");
  ASSERT_EQ(Install(folder, "NEW.DAT", "new"), static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_EQ(Install(folder, "OLD.DAT", "version 2"), static_cast<DWORD>(ERROR_SUCCESS));
  // Installed twice in one run: the first version 1 is what comes back.
  ASSERT_EQ(Install(folder, "OLD.DAT", "version 3"), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(BytesOf(folder.PathOf("OLD.DAT")), "version 3");
  // The later install of version 3 must not replace the kept file with version 2.
  EXPECT_EQ(BytesOf(folder.PathOf("~SETUP0.OLD\\OLD.DAT")), "version 1");
  RollBack undone = RollBackInstallation();
  EXPECT_TRUE(undone.undone);
  EXPECT_TRUE(undone.complete);
  EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"OLD.DAT", "OTHER.DAT"}));
  EXPECT_EQ(BytesOf(folder.PathOf("OLD.DAT")), "version 1");
  EXPECT_EQ(BytesOf(folder.PathOf("OTHER.DAT")), "not ours");
}

TEST(InstallRecord, ACommitDropsWhatWasKeptAside) {
  TempFolder folder;
  folder.Put("OLD.DAT", "version 1");
  ASSERT_EQ(Install(folder, "OLD.DAT", "version 2"), static_cast<DWORD>(ERROR_SUCCESS));
  CommitInstallation();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"OLD.DAT"});
  EXPECT_EQ(BytesOf(folder.PathOf("OLD.DAT")), "version 2");
  EXPECT_FALSE(RollBackInstallation().undone);
}

TEST(InstallRecord, AReadOnlyFileOrAFolderIsNotReplaced) {
  TempFolder folder;
  folder.Put("RO.DAT", "read only");
  SetFileAttributes(folder.PathOf("RO.DAT").c_str(), FILE_ATTRIBUTE_READONLY);
  CreateDirectory(folder.PathOf("DIR.DAT").c_str(), nullptr);
  EXPECT_EQ(Install(folder, "RO.DAT", "new"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Install(folder, "DIR.DAT", "new"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(BytesOf(folder.PathOf("RO.DAT")), "read only");
  // DeleteFile refuses a read-only file, so the attribute has to go before the folder can be
  // emptied.
  SetFileAttributes(folder.PathOf("RO.DAT").c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectory(folder.PathOf("DIR.DAT").c_str());
  RollBackInstallation();
}

TEST(InstallRecord, WhatAKilledRunKeptAsideIsPutBackUnlessItsRunIsAlive) {
  TempFolder folder;
  folder.Put("A.DAT", "new A");
  CreateDirectory(folder.PathOf("~SETUP3.OLD").c_str(), nullptr);
  folder.Put("~SETUP3.OLD\\A.DAT", "old A");
  // A run that is still going holds its lock.
  folder.Put("B.DAT", "new B");
  CreateDirectory(folder.PathOf("~SETUP4.OLD").c_str(), nullptr);
  folder.Put("~SETUP4.OLD\\B.DAT", "old B");
  // Share mode 0 bars other programs from opening the lock while this handle lives, and the system
  // deletes the file when the handle closes, even if the process is killed. A run that died
  // therefore leaves no lock, as in ~SETUP3.OLD above.
  HANDLE alive = CreateFile(folder.PathOf("~SETUP4.OLD\\~SETUP.LCK").c_str(),
                            GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(alive, INVALID_HANDLE_VALUE);
  RecoverKeptFiles(folder.path().c_str());
  EXPECT_EQ(BytesOf(folder.PathOf("A.DAT")), "old A");
  EXPECT_EQ(BytesOf(folder.PathOf("B.DAT")), "new B");
  EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"A.DAT", "B.DAT", "~SETUP4.OLD"}));
  // Closing the handle also deletes the lock file, so B.DAT is all that is left to delete before
  // the folder can go.
  CloseHandle(alive);
  DeleteFile(folder.PathOf("~SETUP4.OLD\\B.DAT").c_str());
  RemoveDirectory(folder.PathOf("~SETUP4.OLD").c_str());
}

TEST(InstallRecord, AFolderTheRunMadeGoesWithARollBackWhenEmpty) {
  TempFolder folder;
  std::string made = folder.PathOf("NEW");
  ASSERT_TRUE(CreateDirectory(made.c_str(), nullptr));
  // The test made the folder itself, so the record has to be told of it.
  RecordCreatedDestination(made.c_str());
  RollBackInstallation();
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
