/*
 * Reads files through DistributionFile in blocks of 2048 bytes and checks the bytes or the error
 * that come back. ReadAll takes a block shorter than it asked for as the end and a negative count
 * as an error code. The tests ignore any outcome of Open and look for a failure in Read.
 */
#include "setup/distribution_file.h"

#include <gtest/gtest.h>
// (needs windows.h first)
#include <lzexpand.h>

#include <string>

#include "tests/setup/temp_folder.h"

namespace {

// The term i * 7 alone repeats every 256 bytes, which would make all 2048-byte blocks alike.
// Adding i / 251 makes neighbouring blocks differ, so a block given twice or out of order is
// noticed.
std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

// Every expanded byte, or the first error code.
int ReadAll(DistributionFile* file, std::string* out) {
  char block[2048];
  int n;
  do {
    n = file->Read(block, sizeof block);
    if (n < 0) return n;
    out->append(block, static_cast<size_t>(n));
  } while (n == static_cast<int>(sizeof block));
  return 0;
}

void SetLength(const std::string& path, LONG length) {
  // The DistributionFile still has the file open for reading, so this handle has to share reading,
  // or CreateFile would fail.
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, length, nullptr, FILE_BEGIN);
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
}

TEST(DistributionFile, APlainFileGivesItsBytesAndItsDate) {
  TempFolder folder;
  // Exactly two blocks: the last read is empty.
  for (size_t size : {size_t{0}, size_t{5000}, size_t{4096}}) {
    folder.Put("GAME.DAT", Bytes(size));
    DistributionFile file;
    file.Open(folder.PathOf("GAME.DAT").c_str());
    EXPECT_FALSE(file.compressed());
    EXPECT_TRUE(file.haveDate());
    std::string got;
    EXPECT_EQ(ReadAll(&file, &got), 0) << size;
    EXPECT_EQ(got, Bytes(size)) << size;
  }
}

TEST(DistributionFile, APlainFileThatChangesLengthWhileItIsReadIsAReadError) {
  TempFolder folder;
  struct Case {
    // One block of 2048 bytes has been read when the length changes. 3000 leaves part of a block,
    // 2048 leaves nothing, 100 puts the end before the position and 20000 makes the file grow. At
    // 2048 the next read finds an ordinary end of file, so an error there needs the earlier length
    // to compare with.
    LONG lengthAfterOneBlock;
  } cases[] = {{3000}, {2048}, {100}, {20000}};
  for (const Case& c : cases) {
    folder.Put("GAME.DAT", Bytes(10000));
    DistributionFile file;
    file.Open(folder.PathOf("GAME.DAT").c_str());
    char block[2048];
    ASSERT_EQ(file.Read(block, sizeof block), 2048);
    SetLength(folder.PathOf("GAME.DAT"), c.lengthAfterOneBlock);
    std::string rest;
    EXPECT_EQ(ReadAll(&file, &rest), LZERROR_READ) << c.lengthAfterOneBlock;
  }
}

TEST(DistributionFile, AFileThatCannotBeOpenedFailsAtTheFirstRead) {
  TempFolder folder;
  DistributionFile file;
  file.Open(folder.PathOf("MISSING.DAT").c_str());
  char block[2048];
  EXPECT_LT(file.Read(block, sizeof block), 0);
}

}  // namespace
