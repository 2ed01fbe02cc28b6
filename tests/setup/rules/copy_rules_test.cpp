/*
 * Checks three rules that depend on their arguments alone: the percentage shown, whether a file is
 * copied over an existing one, and whether a mode needs to look at the destination at all. The
 * last is derived from DecideOverwrite instead of a list of modes, so a change to one function has
 * to be matched in the other.
 */
#include "setup/copy_rules.h"

#include <gtest/gtest.h>

namespace {

// 1023 of 2048 is 49.95 percent and gives 49. Going over the requirement stops at 100, and with
// nothing required the answer is 0 or 100, depending on whether anything was copied. For
// 4000000000, a hundredfold product would not fit in 32 bits.
TEST(ComputePercent, CutsTowardZeroAndStaysWithinTheBar) {
  struct Case {
    uint32_t copied;
    uint32_t required;
    int percent;
  } cases[] = {
      {0, 2048, 0},           {1023, 2048, 49}, {2047, 2048, 99}, {2048, 2048, 100},
      {3000, 2048, 100},      {0, 0, 0},        {5, 0, 100},      {4000000000u, 4294967295u, 93},
      {1000, 0xFFFFFFFFu, 0},  // a negative SpaceRequired, taken as unsigned
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputePercent(c.copied, c.required), c.percent) << c.copied << "/" << c.required;
  }
}

// Packs a DOS date with the year in the highest bits, so that comparing the words compares the
// dates.
constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
// Seconds are stored halved, so 11:59:58 and 12:00:02 are the closest neighbours of noon.
constexpr uint16_t Time(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

// In mode D the time counts only when the dates are equal: 14 June at 23:00 is older than 15 June
// at noon. The unknown mode X copies, as Y does.
TEST(DecideOverwrite, FollowsTheModeAndForDTheDates) {
  const uint16_t day = Date(1994, 6, 15);
  const uint16_t noon = Time(12, 0, 0);
  struct Case {
    char mode;
    uint16_t sourceDate, sourceTime, existingDate, existingTime;
    OverwriteAction action;
  } cases[] = {
      {'Y', day, noon, day, noon, OverwriteAction::kCopy},
      {'N', Date(2000, 1, 1), noon, day, noon, OverwriteAction::kSkip},
      {'P', day, noon, day, noon, OverwriteAction::kAsk},
      {' ', day, noon, day, noon, OverwriteAction::kCopy},
      {'X', day, noon, day, noon, OverwriteAction::kCopy},
      {'D', day, noon, day, noon, OverwriteAction::kCopy},              // exactly as old
      {'D', day, Time(11, 59, 58), day, noon, OverwriteAction::kSkip},  // earlier time
      {'D', day, Time(12, 0, 2), day, noon, OverwriteAction::kCopy},    // later time
      {'D', Date(1994, 6, 14), Time(23, 0, 0), day, noon, OverwriteAction::kSkip},
      {'D', Date(1994, 6, 16), Time(0, 0, 0), day, noon, OverwriteAction::kCopy},
      // Dates compare as unsigned words: 2040 has the top bit set and is newer than 1994.
      {'D', Date(2040, 1, 1), noon, day, noon, OverwriteAction::kCopy},
      {'D', day, noon, Date(2040, 1, 1), noon, OverwriteAction::kSkip},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideOverwrite(c.mode, c.sourceDate, c.sourceTime, c.existingDate, c.existingTime),
              c.action)
        << "mode '" << c.mode << "' " << c.sourceDate << " " << c.sourceTime;
  }
}

// A mode that does not look at the destination must copy whatever is there, whatever its date.
TEST(OverwriteLooksAtDestination, OnlyModesWhoseDecisionTheDestinationCanChange) {
  const uint16_t dates[] = {0, Date(1994, 6, 15), 0xFFFF};
  // Tries each value a char can have. D, for one, skips source date 0 against 1994, so it has to
  // look at the destination.
  for (int code = 0; code < 256; ++code) {
    char mode = static_cast<char>(code);
    bool copiesAlways = true;
    for (uint16_t source : dates) {
      for (uint16_t existing : dates) {
        copiesAlways =
            copiesAlways && DecideOverwrite(mode, source, 0, existing, 0) == OverwriteAction::kCopy;
      }
    }
    EXPECT_EQ(OverwriteLooksAtDestination(mode), !copiesAlways) << "mode " << code;
  }
}

}  // namespace
