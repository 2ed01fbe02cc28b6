#include "game/platform/dos.h"

#include <gtest/gtest.h>

#include "tests/support/headless_test.h"

namespace {

using DosTest = HeadlessTest;

TEST_F(DosTest, TheHeapLimitRefusesBlocksUntilOthersAreFreed) {
  dos::SetHeapLimit(1000);
  void* a = dos::GetMem(600);
  ASSERT_NE(a, nullptr);
  // 600 + 401 is one byte over the limit; the 400 tried next fills it exactly.
  EXPECT_EQ(dos::GetMem(401), nullptr);
  void* b = dos::GetMem(400);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(dos::HeapBlocksInUse(), 2u);
  EXPECT_EQ(dos::HeapBytesInUse(), 1000u);
  dos::FreeMem(a, 600);
  void* c = dos::GetMem(600);
  EXPECT_NE(c, nullptr);
  dos::FreeMem(b, 400);
  dos::FreeMem(c, 600);
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  EXPECT_EQ(dos::HeapBytesInUse(), 0u);
}

TEST_F(DosTest, BlocksAreAtMost65535BytesAndWritable) {
  void* big = dos::GetMem(dos::kMaxBlock);
  ASSERT_NE(big, nullptr);
  // Touches the last byte, to show that the block really has its full length.
  static_cast<unsigned char*>(big)[dos::kMaxBlock - 1] = 1;
  EXPECT_EQ(dos::GetMem(dos::kMaxBlock + 1), nullptr);
  EXPECT_EQ(dos::HeapBlocksInUse(), 1u);
  dos::FreeMem(big, dos::kMaxBlock);
}

TEST_F(DosTest, FreeingNothingOrAStrangeBlockIsHarmless) {
  void* a = dos::GetMem(10);
  dos::FreeMem(nullptr, 10);
  int local = 0;
  dos::FreeMem(&local, 4);
  EXPECT_EQ(dos::HeapBlocksInUse(), 1u);
  dos::FreeMem(a, 10);
  dos::FreeMem(a, 10);  // twice: the second is ignored
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
}

TEST_F(DosTest, ResetGivesEveryBlockBackAndLiftsTheLimit) {
  dos::SetHeapLimit(10);
  (void)dos::GetMem(10);
  dos::ResetDos();
  EXPECT_EQ(dos::HeapBlocksInUse(), 0u);
  // Two blocks of 60000 also show that the total may pass 64 KB, although a single block may not.
  void* a = dos::GetMem(60000);
  void* b = dos::GetMem(60000);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  dos::FreeMem(a, 60000);
  dos::FreeMem(b, 60000);
}

TEST_F(DosTest, CursorShapeDecidesVisibility) {
  const struct {
    std::uint16_t cx;
    // The high byte is the first scan line and the low byte the last. 0x0D00 starts below its end
    // (13 after 0) and shows nothing; in 0x2607 the 0x20 bit switches the cursor off. 0x0000 is
    // one line and visible.
    bool visible;
  } cases[] = {{0x0607, true}, {0x0D00, false}, {0x2607, false}, {0x0000, true}, {0x0E0F, true}};
  EXPECT_TRUE(dos::CursorVisible());  // the normal cursor at load
  for (const auto& c : cases) {
    dos::SetCursorShape(c.cx);
    EXPECT_EQ(dos::CursorShape(), c.cx);
    EXPECT_EQ(dos::CursorVisible(), c.visible) << std::hex << c.cx;
  }
}

TEST_F(DosTest, PortsCommandLineAndClockKeepWhatTheyWereGiven) {
  EXPECT_EQ(dos::PortValue(0x3D9), 0);
  dos::PortWrite(0x3D9, 7);
  // A port keeps the last value written, so the 7 is gone; one not yet written reads 0.
  dos::PortWrite(0x3D9, 0);
  dos::PortWrite(0x3D8, 9);
  EXPECT_EQ(dos::PortValue(0x3D9), 0);
  EXPECT_EQ(dos::PortValue(0x3D8), 9);
  EXPECT_EQ(dos::FirstArgument(), "");
  dos::SetCommandLine({"/CHEAT", "/DEBUG"});
  EXPECT_EQ(dos::FirstArgument(), "/CHEAT");
  dos::SetTimeOfDay(123456);
  EXPECT_EQ(dos::TimeOfDay(), 123456u);
}

TEST_F(DosTest, HaltEndsTheProgramWithItsCode) {
  try {
    dos::Halt(1);
    FAIL() << "Halt returned";
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
}

}  // namespace
