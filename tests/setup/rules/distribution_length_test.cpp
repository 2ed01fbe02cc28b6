#include "setup/distribution_length.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The header of a compressed file that expands to length bytes.
struct Header {
  unsigned char bytes[14];
  explicit Header(uint32_t length, unsigned char method = 'A') {
    const unsigned char start[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, method, 'E'};
    memcpy(bytes, start, sizeof start);
    for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<unsigned char>(length >> (8 * i));
  }
};

TEST(ExpectedLengthOf, TakesTheHeadersLengthOrElseTheFilesSize) {
  Header compressed(270177);
  ExpectedLength got = ExpectedLengthOf(compressed.bytes, sizeof compressed.bytes, 9000, true);
  EXPECT_TRUE(got.known && got.compressed);
  EXPECT_EQ(got.length, 270177u);

  // Cut short inside the header, or of a method the library does not expand: a plain file.
  for (size_t got_bytes : {size_t{0}, size_t{13}}) {
    ExpectedLength plain = ExpectedLengthOf(compressed.bytes, got_bytes, 13, true);
    EXPECT_TRUE(plain.known);
    EXPECT_FALSE(plain.compressed);
    EXPECT_EQ(plain.length, 13u);
  }
  Header other(5, 'B');
  EXPECT_FALSE(ExpectedLengthOf(other.bytes, sizeof other.bytes, 14, true).compressed);

  // A size beyond 32 bits, or none, holds nothing to check against.
  EXPECT_FALSE(ExpectedLengthOf(nullptr, 0, uint64_t{1} << 32, true).known);
  EXPECT_FALSE(ExpectedLengthOf(nullptr, 0, 0, false).known);
}

TEST(ReadEndsWrong, AFileMustEndExactlyAtItsLength) {
  const ExpectedLength length = {true, false, 4096};
  struct Case {
    uint64_t bytesRead;
    int n;
    bool wrong;
  } cases[] = {
      {2048, 2048, false},  // a full block, more to come
      {4096, 2048, false},  // the last full block
      {4096, 0, false},     // the empty read after a multiple of the block
      {3000, 952, true},    // ends early
      {4097, 1, true},      // goes on beyond it
      {6144, 2048, true},   // a full block beyond it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadEndsWrong(length, c.bytesRead, c.n, 2048), c.wrong) << c.bytesRead;
  }
  EXPECT_FALSE(ReadEndsWrong({false, false, 0}, 3000, 952, 2048)) << "no length, no check";
}

}  // namespace
