#include "game/platform/square_wave_speaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kSamplesPerMs = kRate / 1000;
constexpr std::size_t kBuffer = 512;

struct Step {
  std::uint64_t ms;
  unsigned hz;
};

// Plays the changes as the machine does: each change is handed over once the game clock has
// reached it, and each buffer is asked for at a moment that may wobble by up to jitterMs.
// clockRatio > 1 makes the game clock run ahead of the audio stream.
std::vector<std::int16_t> Play(const std::vector<Step>& steps, std::uint64_t lengthMs,
                               unsigned jitterMs = 0, unsigned seed = 1, double clockRatio = 1.0) {
  platform::SquareWaveSpeaker speaker(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
  std::mt19937 random(seed);
  std::vector<std::int16_t> out(lengthMs * kSamplesPerMs);
  std::size_t next = 0;
  for (std::size_t start = 0; start < out.size(); start += kBuffer) {
    double streamMs = static_cast<double>(start) / kSamplesPerMs * clockRatio;
    std::int64_t wobble = jitterMs == 0 ? 0 : static_cast<std::int64_t>(random() % (jitterMs + 1));
    auto nowMs = static_cast<std::uint64_t>(streamMs) + static_cast<std::uint64_t>(wobble);
    while (next < steps.size() && steps[next].ms <= nowMs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz);
      ++next;
    }
    speaker.Render(out.data() + start, std::min(kBuffer, out.size() - start), nowMs * 1000);
  }
  return out;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (auto s : samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

struct Loud {
  std::size_t first, last;  // samples at half the peak or more
};

Loud LoudSpan(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int half = Peak(samples) / 2;
  Loud span{to, from};
  for (std::size_t i = from; i < to; ++i) {
    if (std::abs(int{samples[i]}) >= half) {
      span.first = std::min(span.first, i);
      span.last = i;
    }
  }
  return span;
}

// The longest stretch of near-silence between from and to.
std::size_t LongestQuiet(const std::vector<std::int16_t>& samples, std::size_t from,
                         std::size_t to) {
  int quiet = Peak(samples) / 10;
  std::size_t longest = 0, run = 0;
  for (std::size_t i = from; i < to; ++i) {
    run = std::abs(int{samples[i]}) < quiet ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// How often the wave changes sign from sample from to sample to (exclusive): twice a period.
int SignChanges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  return changes;
}

// The win tune begun at sample first: each of its ten 200 ms steps at its pitch, counted in
// the middle of the step, away from its edges.
void ExpectWinTuneSteps(const std::vector<std::int16_t>& samples, std::size_t first) {
  for (unsigned i = 1; i <= 10; ++i) {
    std::size_t from = first + ((i - 1) * 200 + 20) * kSamplesPerMs;
    EXPECT_NEAR(SignChanges(samples, from, from + 160 * kSamplesPerMs),
                2.0 * (100 + 10 * i) * 0.160, 1.0)
        << "step " << i;
  }
}

class ClickTest : public ::testing::TestWithParam<unsigned> {};

// A click is three 10 ms steps at 200 Hz: one continuous 30 ms tone, however the audio
// callbacks fall relative to the game's changes.
TEST_P(ClickTest, IsOneContinuousThirtyMillisecondTone) {
  unsigned jitter = GetParam();
  auto out = Play({{100, 200}, {130, 0}}, 300, jitter, 7 + jitter);
  Loud span = LoudSpan(out, 0, out.size());
  std::size_t length = span.last + 1 - span.first;
  EXPECT_NEAR(static_cast<double>(length), 30.0 * kSamplesPerMs, 3.0);
  EXPECT_LT(LongestQuiet(out, span.first, span.last), std::size_t{kSamplesPerMs / 2});
  // Played a fixed latency after the game asked for it.
  EXPECT_NEAR(static_cast<double>(span.first), (100.0 + 40.0) * kSamplesPerMs,
              (2.0 + jitter) * kSamplesPerMs);
  // 200 Hz: six periods in 30 ms, twelve sign changes give or take the edges.
  EXPECT_NEAR(SignChanges(out, span.first, span.last + 1), 12, 1);
}

INSTANTIATE_TEST_SUITE_P(CallbackJitter, ClickTest, ::testing::Values(0u, 3u, 9u));

// The push tune: four rising steps, then 800 ms asked for at 0 Hz, three times. The pauses are
// digital silence, exactly as long as the game waited.
TEST(SquareWaveSpeaker, PushTunePausesAreTrueSilence) {
  std::vector<Step> steps;
  std::uint64_t t = 50;
  for (int repetition = 0; repetition < 3; ++repetition) {
    for (int i = 1; i <= 4; ++i, t += 200) steps.push_back({t, 200u + 10u * i});
    steps.push_back({t, 0});
    t += 800;
  }
  auto out = Play(steps, t + 200, 5);
  for (int repetition = 0; repetition < 3; ++repetition) {
    std::size_t toneStart = (50 + 40 + 1600 * repetition) * kSamplesPerMs;
    std::size_t toneEnd = toneStart + 800 * kSamplesPerMs;
    Loud span = LoudSpan(out, toneStart - 20 * kSamplesPerMs, toneEnd + 20 * kSamplesPerMs);
    EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 800.0 * kSamplesPerMs, 3.0)
        << "repetition " << repetition;
    // Steps join without a gap.
    EXPECT_LT(LongestQuiet(out, span.first, span.last), std::size_t{kSamplesPerMs / 2});
    // Once the release has faded, nothing but zeros until the next tone.
    std::size_t pauseEnd = repetition < 2 ? toneEnd + 800 * kSamplesPerMs : out.size();
    for (std::size_t i = toneEnd + 3 * kSamplesPerMs; i < pauseEnd - kSamplesPerMs; ++i) {
      ASSERT_EQ(out[i], 0) << "sample " << i << " of pause " << repetition;
    }
  }
}

// Changes that reach the audio thread late (the game thread was held up) still keep their
// distances: the tone is shifted, never shortened.
TEST(SquareWaveSpeaker, LateChangesKeepTheToneLength) {
  platform::SquareWaveSpeaker speaker(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
  std::vector<std::int16_t> out(400 * kSamplesPerMs);
  speaker.Render(out.data(), kBuffer, 0);
  speaker.Change(100'000, 200);
  speaker.Change(130'000, 0);
  // The first buffer after them is asked for at 250 ms: both changes are past due.
  for (std::size_t start = kBuffer; start < out.size(); start += kBuffer) {
    speaker.Render(out.data() + start, std::min(kBuffer, out.size() - start),
                   (250 + (start - kBuffer) / kSamplesPerMs) * 1000);
  }
  Loud span = LoudSpan(out, 0, out.size());
  EXPECT_NEAR(static_cast<double>(span.first), kBuffer, kSamplesPerMs);  // at once
  EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 30.0 * kSamplesPerMs, 3.0);
}

// The sound card's clock and the game's clock never run at quite the same rate; after a
// long silence the next tone still starts a fixed latency after the game asked for it.
TEST(SquareWaveSpeaker, RealignsAfterASilenceWhenTheClocksDrift) {
  auto out = Play({{100, 200}, {130, 0}, {60000, 200}, {60030, 0}}, 61000, 0, 1, 1.002);
  // By 60 s of game time the stream has fallen 120 ms behind the game clock.
  double expectedStart = (60000.0 + 40.0) / 1.002 * kSamplesPerMs;
  std::size_t from = 59000 * kSamplesPerMs;
  Loud span = LoudSpan(out, from, out.size());
  EXPECT_NEAR(static_cast<double>(span.first), expectedStart, 2.0 * kSamplesPerMs);
  EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 30.0 * kSamplesPerMs, 3.0);
}

// The device is closed while the speaker is silent. A tone asked for meanwhile waits, and
// the stream of the device opened for it plays it whole: at once when the opening took
// longer than the lead, a lead after the change when it did not.
TEST(SquareWaveSpeaker, AToneAskedForWhileTheDeviceOpensPlaysWhole) {
  struct Case {
    std::uint64_t openedAtMs;  // when the new device asks for its first buffer
    std::size_t firstLoud;     // sample of the new stream
  } cases[] = {{5100, 0}, {5010, 30 * kSamplesPerMs}};
  for (const Case& c : cases) {
    platform::SquareWaveSpeaker speaker(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
    std::vector<std::int16_t> out(400 * kSamplesPerMs);
    speaker.Render(out.data(), kBuffer, 0);  // the device of before, then closed
    speaker.Change(5000'000, 200);
    speaker.Change(5030'000, 0);
    speaker.Restart(kRate, 40);
    for (std::size_t start = 0; start < out.size(); start += kBuffer) {
      speaker.Render(out.data() + start, std::min(kBuffer, out.size() - start),
                     (c.openedAtMs + start / kSamplesPerMs) * 1000);
    }
    Loud span = LoudSpan(out, 0, out.size());
    EXPECT_NEAR(static_cast<double>(span.first), c.firstLoud, kSamplesPerMs) << c.openedAtMs;
    EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 30.0 * kSamplesPerMs, 3.0)
        << c.openedAtMs;
  }
}

// What the keeper of the device goes by: silent since when, with nothing left to play.
TEST(SquareWaveSpeaker, QuietTimeCountsFromTheEndOfTheLastTone) {
  platform::SquareWaveSpeaker speaker(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
  std::vector<std::int16_t> buffer(kBuffer);
  speaker.Render(buffer.data(), kBuffer, 0);
  EXPECT_EQ(speaker.QuietForUs(1000'000), 1000'000u);
  speaker.Change(1000'000, 200);
  EXPECT_EQ(speaker.QuietForUs(1000'000), 0u);  // waiting to be played
  std::uint64_t nowUs = 1000'000;
  for (int i = 0; i < 20; ++i, nowUs += 10'000) speaker.Render(buffer.data(), kBuffer, nowUs);
  EXPECT_EQ(speaker.QuietForUs(nowUs), 0u);  // sounding
  speaker.Change(nowUs, 0);
  for (int i = 0; i < 20; ++i, nowUs += 10'000) speaker.Render(buffer.data(), kBuffer, nowUs);
  std::uint64_t quiet = speaker.QuietForUs(nowUs);
  EXPECT_GT(quiet, 0u);
  EXPECT_LT(quiet, 200'000u);
}

// When the device may rest (closed or paused), on the game's clock: never in a deal, whose
// sounds come at most a few seconds apart, and 3 s after the last tone was heard to end, not
// sooner. Buffers of 8 ms are asked for as the stream plays them.
TEST(SquareWaveSpeaker, TheDeviceRestsAfterThreeSecondsOfQuietAndNotBefore) {
  constexpr std::size_t kDevice = 384;
  platform::SquareWaveSpeaker speaker(
      platform::SquareWaveSpeaker::Settings{.sampleRate = kRate, .latencyMs = 9});
  // A deal's clicks 500 ms apart and a refusal's buzz 2.9 s after the last click.
  std::vector<Step> steps;
  for (std::uint64_t ms = 1000; ms < 3000; ms += 500) {
    steps.push_back({ms, 200});
    steps.push_back({ms + 30, 0});
  }
  steps.push_back({2530 + 2900, 200});
  steps.push_back({2530 + 2900 + 2000, 0});
  const std::uint64_t lastEndMs = steps.back().ms;
  std::vector<std::int16_t> buffer(kDevice);
  std::size_t next = 0;
  std::uint64_t heardEndUs = 0;  // when the last tone's release was played out
  std::uint64_t restedAtUs = 0;
  for (std::uint64_t nowUs = 0; nowUs < (lastEndMs + 5000) * 1000; nowUs += 8000) {
    while (next < steps.size() && steps[next].ms * 1000 <= nowUs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz);
      ++next;
    }
    speaker.Render(buffer.data(), kDevice, nowUs);
    if (Peak(buffer) != 0) heardEndUs = nowUs + 8000;
    bool mayRest = speaker.MayRest(nowUs);
    if (nowUs > 500'000 && nowUs < lastEndMs * 1000) {
      ASSERT_FALSE(mayRest) << "at " << nowUs / 1000 << " ms, in the deal";
    }
    if (mayRest && restedAtUs == 0 && nowUs > lastEndMs * 1000) restedAtUs = nowUs;
  }
  ASSERT_NE(restedAtUs, 0u) << "the device never rests";
  EXPECT_GE(restedAtUs, heardEndUs + 3000'000 - 8000);
  EXPECT_LE(restedAtUs, heardEndUs + 3000'000 + 8000);
  // From the start, with nothing ever asked for: rest once 3 s have passed.
  platform::SquareWaveSpeaker fresh(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
  fresh.Render(buffer.data(), kDevice, 0);
  EXPECT_FALSE(fresh.MayRest(2990'000));
  EXPECT_TRUE(fresh.MayRest(3000'000));
}

// The audio stream stalls for 40 ms between two steps of the win tune (the device ran dry):
// from then on the game's clock is 40 ms ahead of the stream. Every step still lasts 200 ms,
// a lead after the step the game asked for; only the next tone after a silence re-aligns.
TEST(SquareWaveSpeaker, AStallInsideATuneChangesNoStepLength) {
  platform::SquareWaveSpeaker speaker(platform::SquareWaveSpeaker::Settings{.sampleRate = kRate});
  const std::int64_t lead = speaker.settings().latencyMs;
  std::vector<Step> steps;
  for (unsigned i = 1; i <= 10; ++i) steps.push_back({100 + (i - 1) * 200ull, 100 + 10 * i});
  steps.push_back({2100, 0});
  steps.push_back({4000, 200});
  steps.push_back({4030, 0});
  constexpr std::uint64_t kStallAtMs = 1050;  // inside the fifth step
  std::vector<std::int16_t> out(4500 * kSamplesPerMs);
  std::size_t next = 0;
  for (std::size_t start = 0; start < out.size(); start += kBuffer) {
    std::uint64_t streamMs = start / kSamplesPerMs;
    std::uint64_t nowMs = streamMs >= kStallAtMs ? streamMs + 40 : streamMs;
    while (next < steps.size() && steps[next].ms <= nowMs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz);
      ++next;
    }
    speaker.Render(out.data() + start, std::min(kBuffer, out.size() - start), nowMs * 1000);
  }
  // Where each step's pitch changes: the start of the tune, then a sign change that comes a
  // period of the new pitch after the one before it.
  Loud tune = LoudSpan(out, 0, 3000 * kSamplesPerMs);
  EXPECT_NEAR(static_cast<double>(tune.first), (100.0 + lead) * kSamplesPerMs, 2.0 * kSamplesPerMs);
  EXPECT_NEAR(static_cast<double>(tune.last + 1 - tune.first), 2000.0 * kSamplesPerMs, 3.0);
  ExpectWinTuneSteps(out, tune.first);
  // The tone after the silence plays a lead after the game asked, on the stream's clock now.
  Loud after = LoudSpan(out, 3000 * kSamplesPerMs, out.size());
  EXPECT_NEAR(static_cast<double>(after.first), (4000.0 - 40 + lead) * kSamplesPerMs,
              2.0 * kSamplesPerMs);
}

// The audio callback stalls for a long while in the middle of the win tune (an overloaded
// machine: the device runs dry), then catches up with buffers asked for back to back. The
// game thread goes on meanwhile, so the changes of the stall all come at once. Every later
// step is still played, whole and at its pitch: the tune is late, never cut.
struct CallbackStall {
  std::uint64_t lengthMs;
  int burst;  // buffers asked for at once when the callbacks resume
};

class CallbackStallTest : public ::testing::TestWithParam<CallbackStall> {};

TEST_P(CallbackStallTest, EveryLaterStepOfTheTuneIsPlayedWhole) {
  constexpr std::size_t kDevice = 384;  // the SDL device's buffer, 8 ms
  constexpr unsigned kLeadMs = 9;
  const CallbackStall stall = GetParam();
  platform::SquareWaveSpeaker speaker(
      platform::SquareWaveSpeaker::Settings{.sampleRate = kRate, .latencyMs = kLeadMs});
  std::vector<Step> steps;
  for (unsigned i = 1; i <= 10; ++i) steps.push_back({100 + (i - 1) * 200ull, 100 + 10 * i});
  steps.push_back({2100, 0});
  constexpr std::uint64_t kStallAtMs = 690;  // inside the fourth step
  std::vector<std::int16_t> out(4000 * kSamplesPerMs);
  std::size_t next = 0;
  std::uint64_t nowUs = 0;
  int burstLeft = 0;
  bool stalled = false;
  for (std::size_t start = 0; start < out.size(); start += kDevice) {
    if (!stalled && nowUs >= kStallAtMs * 1000) {
      stalled = true;
      nowUs += stall.lengthMs * 1000;  // no callback meanwhile
      burstLeft = stall.burst;
    }
    while (next < steps.size() && steps[next].ms * 1000 <= nowUs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz);
      ++next;
    }
    speaker.Render(out.data() + start, std::min(kDevice, out.size() - start), nowUs);
    if (burstLeft > 0) {
      --burstLeft;  // the next one is asked for at once
    } else {
      nowUs += kDevice * 1000 / kSamplesPerMs;
    }
  }
  Loud tune = LoudSpan(out, 0, out.size());
  EXPECT_NEAR(static_cast<double>(tune.first), (100.0 + kLeadMs) * kSamplesPerMs,
              9.0 * kSamplesPerMs);
  EXPECT_NEAR(static_cast<double>(tune.last + 1 - tune.first), 2000.0 * kSamplesPerMs, 3.0);
  EXPECT_LT(LongestQuiet(out, tune.first, tune.last), std::size_t{kSamplesPerMs / 2});
  ExpectWinTuneSteps(out, tune.first);
  // Nothing after the tune but its release.
  for (std::size_t k = tune.last + 3 * kSamplesPerMs; k < out.size(); ++k) {
    ASSERT_EQ(out[k], 0) << "sample " << k;
  }
}

// The catch-up never queues more than the stall lost: the server asks for what it misses.
INSTANTIATE_TEST_SUITE_P(StallLengths, CallbackStallTest,
                         ::testing::Values(CallbackStall{300, 0}, CallbackStall{300, 4},
                                           CallbackStall{1500, 0}, CallbackStall{1500, 4}));

// A sound server that asks for two 256-sample buffers at once and then none for two periods,
// with a lead of one buffer and 2 ms: each click starts the same time after the game asked
// (the lead, and the buffer by which the second of a pair is asked for ahead of time), and
// lasts its 30 ms, wherever it falls between the callbacks.
TEST(SquareWaveSpeaker, BurstyCallbacksNeedALeadOfOnlyOneBuffer) {
  constexpr std::size_t kSmall = 256;
  constexpr unsigned kLeadMs = 8;
  platform::SquareWaveSpeaker speaker(
      platform::SquareWaveSpeaker::Settings{.sampleRate = kRate, .latencyMs = kLeadMs});
  std::vector<Step> steps;
  for (std::uint64_t ms = 200; ms < 1900; ms += 97) {  // falling everywhere between callbacks
    steps.push_back({ms, 200});
    steps.push_back({ms + 30, 0});
  }
  std::vector<std::int16_t> out(2000 * kSamplesPerMs);
  std::size_t next = 0;
  for (std::size_t start = 0; start < out.size(); start += kSmall) {
    // Buffers 2k and 2k + 1 are both asked for when buffer 2k starts to play.
    std::size_t pairStart = start / (2 * kSmall) * 2 * kSmall;
    std::uint64_t nowUs = pairStart * 1000 / kSamplesPerMs;
    while (next < steps.size() && steps[next].ms * 1000 <= nowUs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz);
      ++next;
    }
    speaker.Render(out.data() + start, std::min(kSmall, out.size() - start), nowUs);
  }
  for (std::size_t i = 0; i < steps.size(); i += 2) {
    std::size_t from = (steps[i].ms - 5) * kSamplesPerMs;
    Loud span = LoudSpan(out, from, from + 60 * kSamplesPerMs);
    EXPECT_NEAR(static_cast<double>(span.first),
                (steps[i].ms + kLeadMs) * kSamplesPerMs + kSmall + 24, 2.0)
        << "click at " << steps[i].ms << " ms";
    EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 30.0 * kSamplesPerMs, 3.0)
        << "click at " << steps[i].ms << " ms";
  }
}

// A busy machine: the game reports each change some milliseconds after the time it placed it
// at (it woke up late from its step). The lead grows by what it sees, so every click still
// lasts its 30 ms, wherever it falls between the 8 ms callbacks.
class LateReportTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LateReportTest, ClicksStayWholeWhenTheGameReportsLate) {
  constexpr std::size_t kDevice = 384;
  const unsigned lateMs = GetParam();
  platform::SquareWaveSpeaker speaker(
      platform::SquareWaveSpeaker::Settings{.sampleRate = kRate, .latencyMs = 9});
  std::vector<Step> steps;
  for (std::uint64_t ms = 200; ms < 3000; ms += 97) {
    steps.push_back({ms, 200});
    steps.push_back({ms + 10, 200});
    steps.push_back({ms + 20, 200});
    steps.push_back({ms + 30, 0});
  }
  std::vector<std::int16_t> out(3200 * kSamplesPerMs);
  std::size_t next = 0;
  for (std::size_t start = 0; start < out.size(); start += kDevice) {
    std::uint64_t nowUs = start * 1000 / kSamplesPerMs;
    while (next < steps.size() && (steps[next].ms + lateMs) * 1000 <= nowUs) {
      speaker.Change(steps[next].ms * 1000, steps[next].hz, (steps[next].ms + lateMs) * 1000);
      ++next;
    }
    speaker.Render(out.data() + start, std::min(kDevice, out.size() - start), nowUs);
  }
  for (std::size_t i = 0; i < steps.size(); i += 4) {
    std::size_t from = steps[i].ms * kSamplesPerMs;
    Loud span = LoudSpan(out, from, from + 80 * kSamplesPerMs);
    EXPECT_NEAR(static_cast<double>(span.last + 1 - span.first), 30.0 * kSamplesPerMs, 3.0)
        << "click at " << steps[i].ms << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateReportTest, ::testing::Values(0u, 3u, 7u, 20u));

// A steady tone is a square wave of equal half-waves: as many samples above zero as below.
TEST(SquareWaveSpeaker, ASteadyToneHasEqualHalfWaves) {
  for (unsigned hz : {200u, 1000u}) {
    auto out = Play({{10, hz}, {510, 0}}, 600);
    // Whole periods from the middle of the tone.
    std::size_t from = 200 * kSamplesPerMs;
    std::size_t periods = 200 * hz / 1000;
    std::size_t to = from + periods * kRate / hz;
    int above = 0, below = 0;
    for (std::size_t k = from; k < to; ++k) {
      if (out[k] > 0) ++above;
      if (out[k] < 0) ++below;
    }
    EXPECT_NEAR(above, below, (to - from) / 100.0) << hz << " Hz";
    EXPECT_GT(above + below, static_cast<int>(to - from) * 9 / 10) << hz << " Hz";
  }
}

TEST(SquareWaveSpeaker, SilentUntilAsked) {
  auto out = Play({}, 200);
  EXPECT_EQ(Peak(out), 0);
}

}  // namespace
