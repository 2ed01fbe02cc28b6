/*
 * Checks that ExpandedLengthFromHeader takes a length only from a whole 14-byte header with the
 * right signature and method, and reports other data as not compressed.
 */
#include "setup/szdd_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stores the length lowest byte first, so 5 becomes the bytes 5, 0, 0, 0 after the ten fixed ones.
std::string Header(char method, uint32_t length) {
  std::string h = "SZDD\x88\xF0\x27\x33";
  h += method;
  h += 'E';
  for (int shift = 0; shift < 32; shift += 8) h += static_cast<char>(length >> shift);
  return h;
}

TEST(ExpandedLengthFromHeader, OnlyAWholeHeaderOfTheExpandedMethodCounts) {
  struct Case {
    const char* what;
    std::string bytes;
    bool compressed;
    uint32_t length;
  } cases[] = {
      {"whole header", Header('A', 270177), true, 270177},
      {"largest length", Header('A', 0xFFFFFFFFu), true, 0xFFFFFFFFu},
      {"empty file", Header('A', 0), true, 0},
      {"header cut short", Header('A', 270177).substr(0, 13), false, 0},
      {"another method", Header('B', 270177), false, 0},
      {"another signature", "SZDD\x88\xF0\x27\x34" + Header('A', 5).substr(8), false, 0},
      {"a plain file", "MZ plain program bytes", false, 0},
  };
  for (const Case& c : cases) {
    // Refused rows expect 0, so a length read from a faulty header must not reach the caller.
    uint32_t length = 0;
    bool compressed = ExpandedLengthFromHeader(
        reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &length);
    EXPECT_EQ(compressed, c.compressed) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
  }
}

}  // namespace
