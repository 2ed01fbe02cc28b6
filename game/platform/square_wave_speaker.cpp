#include "game/platform/square_wave_speaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr std::uint64_t kAheadWindowUs = 100000;
// A buffer this much behind the furthest of the window means that the stream lost ground (the
// device ran dry): the buffers before it say nothing about where the stream is now.
constexpr std::int64_t kLostGroundUs = 20000;
// How long a late report keeps the lead up: a busy machine stays busy for a while.
constexpr std::uint64_t kLateWindowUs = 10000000;

}  // namespace

SquareWaveSpeaker::SquareWaveSpeaker(const Settings& settings) : settings_(settings) {}

void SquareWaveSpeaker::Restart(int sampleRate, unsigned latencyMs) {
  settings_.sampleRate = sampleRate;
  settings_.latencyMs = latencyMs;
  scheduled_.clear();
  anchored_ = false;
  anchorSample_ = 0;
  anchorUs_ = 0;
  lastTarget_ = 0;
  streamSample_ = 0;
  ahead_.clear();
  hz_ = 0;
  toneHz_ = 0;
  phase_ = 0;
  gain_ = 0;
  filtered_ = 0;
  sounding_ = true;  // until the first buffer says otherwise
}

std::uint64_t SquareWaveSpeaker::QuietForUs(std::uint64_t nowUs) {
  {
    std::lock_guard lock(mutex_);
    if (!incoming_.empty()) return 0;
  }
  if (sounding_) return 0;
  std::uint64_t since = quietSinceUs_;
  return nowUs > since ? nowUs - since : 0;
}

void SquareWaveSpeaker::NoteQuiet(bool quiet, std::uint64_t nowUs) {
  if (quiet && sounding_) quietSinceUs_ = nowUs;
  sounding_ = !quiet;
}

void SquareWaveSpeaker::Change(std::uint64_t gameUs, unsigned hz, std::uint64_t nowUs) {
  std::lock_guard lock(mutex_);
  incoming_.push_back({gameUs, hz, nowUs > gameUs ? nowUs - gameUs : 0});
}

void SquareWaveSpeaker::NoteLate(const Pending& change) {
  std::uint64_t lateUs = std::min<std::uint64_t>(change.lateUs, settings_.maxLateMs * 1000ull);
  while (!late_.empty() && late_.back().lateUs <= lateUs) late_.pop_back();
  late_.push_back({change.gameUs, lateUs});
  while (late_.front().gameUs + kLateWindowUs < change.gameUs) late_.pop_front();
}

std::int64_t SquareWaveSpeaker::LateSamples() const {
  return late_.empty() ? 0 : UsToSamples(static_cast<std::int64_t>(late_.front().lateUs));
}

std::int64_t SquareWaveSpeaker::UsToSamples(std::int64_t us) const {
  return us * settings_.sampleRate / 1000000;
}

void SquareWaveSpeaker::NoteAhead(std::uint64_t nowUs) {
  std::int64_t samples = streamSample_ - UsToSamples(static_cast<std::int64_t>(nowUs));
  if (!ahead_.empty() && ahead_.front().samples - samples > UsToSamples(kLostGroundUs)) {
    ahead_.clear();
  }
  while (!ahead_.empty() && ahead_.back().samples <= samples) ahead_.pop_back();
  ahead_.push_back({nowUs, samples});
  while (ahead_.front().nowUs + kAheadWindowUs < nowUs) ahead_.pop_front();
}

// Where a change at gameUs would play if the clocks were aligned from this buffer on.
std::int64_t SquareWaveSpeaker::FreshTarget(std::uint64_t gameUs) const {
  return UsToSamples(static_cast<std::int64_t>(gameUs + settings_.latencyMs * 1000ull)) +
         ahead_.front().samples + LateSamples();
}

void SquareWaveSpeaker::Prime(std::int16_t* out, std::size_t count, std::uint64_t nowUs) {
  NoteAhead(nowUs);
  std::fill(out, out + count, std::int16_t{0});
  streamSample_ += static_cast<std::int64_t>(count);
}

void SquareWaveSpeaker::Render(std::int16_t* out, std::size_t count, std::uint64_t nowUs) {
  NoteAhead(nowUs);
  taken_.clear();
  // Never wait for the game thread here: one preempted while it holds the lock (a busy
  // machine) would make the device run dry. Its changes come with the next buffer instead.
  if (std::unique_lock lock(mutex_, std::try_to_lock); lock.owns_lock()) {
    taken_.assign(incoming_.begin(), incoming_.end());
    incoming_.clear();
  }
  for (const Pending& change : taken_) {
    NoteLate(change);
    std::int64_t fresh = FreshTarget(change.gameUs);
    std::int64_t target = fresh;
    bool realign = !anchored_;
    if (anchored_) {
      std::int64_t sinceAnchorUs =
          static_cast<std::int64_t>(change.gameUs) - static_cast<std::int64_t>(anchorUs_);
      target = anchorSample_ + UsToSamples(sinceAnchorUs);
      std::int64_t tolerance = UsToSamples(std::int64_t{settings_.realignMs} * 1000);
      // Only a change after a silence may move: moving one inside a tune would shorten or
      // lengthen a tone.
      // A lead grown since (the game reports its changes later) is taken at once: a change
      // that comes later than its place would lengthen or shorten its tone.
      bool quiet = hz_ == 0 && scheduled_.empty();
      bool leadGrew = fresh - target > UsToSamples(1000);
      if (quiet && (leadGrew || std::llabs(target - fresh) > tolerance)) {
        target = fresh;
        realign = true;
      }
    }
    // A change that arrives too late plays at once, and the ones after it keep their
    // distance from it; order is always kept.
    std::int64_t earliest = std::max(streamSample_, lastTarget_);
    if (target < earliest) {
      target = earliest;
      realign = true;
    }
    if (realign) {
      anchored_ = true;
      anchorSample_ = target;
      anchorUs_ = change.gameUs;
    }
    lastTarget_ = target;
    scheduled_.push_back({target, change.hz});
  }

  if (scheduled_.empty() && hz_ == 0 && gain_ == 0 && filtered_ == 0) {
    // Silence, the speaker's usual state: no need to work it out sample by sample.
    std::fill(out, out + count, std::int16_t{0});
    streamSample_ += static_cast<std::int64_t>(count);
    NoteQuiet(true, nowUs);
    return;
  }
  const float rate = static_cast<float>(settings_.sampleRate);
  const float rampStep = 1.0f / std::max(1.0f, settings_.rampMs * rate / 1000.0f);
  const float smoothing =
      1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * settings_.lowPassHz / rate);
  for (std::size_t i = 0; i < count; ++i, ++streamSample_) {
    while (!scheduled_.empty() && scheduled_.front().sample <= streamSample_) {
      hz_ = scheduled_.front().hz;
      if (hz_ != 0) toneHz_ = hz_;
      scheduled_.pop_front();
    }
    // Attack and release both start at the change, so at half volume a tone lasts exactly
    // as long as the game held it.
    float wanted = hz_ != 0 ? 1.0f : 0.0f;
    if (gain_ < wanted) gain_ = std::min(wanted, gain_ + rampStep);
    if (gain_ > wanted) gain_ = std::max(wanted, gain_ - rampStep);
    float wave = 0;
    if (gain_ > 0 && toneHz_ != 0) {
      wave = phase_ < 0.5 ? 1.0f : -1.0f;
      phase_ += toneHz_ / static_cast<double>(rate);
      phase_ -= std::floor(phase_);
    } else {
      phase_ = 0;  // every tone after a silence starts on the same edge
    }
    filtered_ += smoothing * (gain_ * wave - filtered_);
    if (gain_ == 0 && std::fabs(filtered_) < 1e-4f) filtered_ = 0;  // true silence
    out[i] = static_cast<std::int16_t>(std::lround(filtered_ * settings_.volume * 32767.0f));
  }
  NoteQuiet(scheduled_.empty() && hz_ == 0 && gain_ == 0 && filtered_ == 0, nowUs);
}

}  // namespace platform
