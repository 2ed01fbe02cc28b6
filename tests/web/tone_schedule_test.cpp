#include "game/platform/web/tone_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr double kLead = 0.05;
constexpr double kRealign = 0.015;

struct Change {
  std::uint64_t us;
  unsigned hz;
};

// The win tune: ten 200 ms steps from 110 to 200 Hz, then the stop.
std::vector<Change> WinTune(std::uint64_t startUs) {
  std::vector<Change> changes;
  for (unsigned i = 1; i <= 10; ++i) changes.push_back({startUs + (i - 1) * 200'000, 100 + 10 * i});
  changes.push_back({startUs + 2'000'000, 0});
  return changes;
}

// Each change reported when it is made; the audio clock follows the game's clock, shifted by
// shiftSeconds from the change at index shiftFrom on (it stalled, or jumped ahead).
std::vector<double> PlaceAll(web::ToneSchedule& schedule, const std::vector<Change>& changes,
                             std::size_t shiftFrom, double shiftSeconds) {
  std::vector<double> at;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    double audioNow = changes[i].us / 1e6 + (i >= shiftFrom ? shiftSeconds : 0.0);
    at.push_back(schedule.Place(changes[i].us, changes[i].hz, changes[i].us, audioNow));
  }
  return at;
}

// The audio clock jumps 40 ms against the game's between two steps of the win tune (the
// audio thread stalled, or the game's did): every step still lasts 200 ms; only the next tone
// after a silence follows the audio clock.
TEST(ToneSchedule, AStallInsideATuneChangesNoStepLength) {
  for (double shift : {-0.040, 0.040}) {
    web::ToneSchedule schedule(kLead, kRealign);
    std::vector<double> at = PlaceAll(schedule, WinTune(1'000'000), 5, shift);
    EXPECT_NEAR(at[0], 1.0 + kLead, 1e-9) << shift;
    for (std::size_t i = 1; i < at.size(); ++i) {
      EXPECT_NEAR(at[i] - at[i - 1], 0.200, 1e-9) << "step " << i << ", shift " << shift;
    }
    // After a second of silence the next tone starts a lead after its change on the audio
    // clock as it runs now.
    double next = schedule.Place(4'000'000, 200, 4'000'000, 4.0 + shift);
    EXPECT_NEAR(next, 4.0 + shift + kLead, 1e-9) << shift;
  }
}

// A report that comes late (the game was held up between a change and its report) keeps the
// change's place: the tone keeps its length, and plays at once only when its place has passed.
TEST(ToneSchedule, LateReportsKeepTheirPlaceUnlessItHasPassed) {
  web::ToneSchedule schedule(kLead, kRealign);
  EXPECT_NEAR(schedule.Place(1'000'000, 200, 1'000'000, 1.0), 1.05, 1e-9);
  EXPECT_NEAR(schedule.Place(1'030'000, 0, 1'070'000, 1.07), 1.08, 1e-9);
  // A tone reported 100 ms late, past its place: at once, and its stop keeps the 30 ms.
  EXPECT_NEAR(schedule.Place(2'000'000, 200, 2'100'000, 2.10), 2.10, 1e-9);
  EXPECT_NEAR(schedule.Place(2'030'000, 0, 2'100'000, 2.10), 2.13, 1e-9);
}

// A tone after a short silence, reported when the audio clock has fallen behind the game's:
// following the audio clock would start it before the last tone stops. It waits for the stop
// instead, however far behind the clock is, so that two tones never overlap.
TEST(ToneSchedule, ARealignedToneNeverStartsBeforeTheLastOneStops) {
  for (double behind : {0.020, 0.040, 0.200}) {
    web::ToneSchedule schedule(kLead, kRealign);
    double start = schedule.Place(1'000'000, 200, 1'000'000, 1.0);
    double stop = schedule.Place(1'030'000, 0, 1'030'000, 1.03);
    double next = schedule.Place(1'031'000, 300, 1'031'000, 1.031 - behind);
    EXPECT_NEAR(stop - start, 0.030, 1e-9) << behind;
    EXPECT_GE(next, stop) << "the next tone starts " << (stop - next) * 1000
                          << " ms before the last one stops, " << behind << " s behind";
  }
}

}  // namespace
