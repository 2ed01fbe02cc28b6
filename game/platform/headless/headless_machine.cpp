/*
 * Simulates time and the speaker for runs without a window. Sleep and Idle both go through
 * AdvanceTo, which moves the clock, runs due actions in order and throws when the watchdog limit
 * is passed. SpeakerChanged stamps each pitch with that clock, and TakeTones turns the stamped log
 * into text and begins the next one.
 */
#include "game/platform/headless/headless_machine.h"

#include <algorithm>
#include <string>

namespace headless {

void HeadlessMachine::AdvanceTo(std::uint64_t target) {
  bool stuck = false;
  // With progress at 100 and a limit of 50, a move to 200 stops at 150. Actions due by then still
  // run, but a MarkProgress in one no longer prevents the throw.
  if (stuckLimit_ != 0 && target > lastProgress_ + stuckLimit_) {
    target = lastProgress_ + stuckLimit_;
    stuck = true;
  }
  // Actions may add further actions, so the front is taken afresh each time.
  while (!timed_.empty() && timed_.front().time <= target) {
    now_ = std::max(now_, timed_.front().time);
    // Taken out and erased before the call, because the action may itself change timed_.
    auto action = std::move(timed_.front().action);
    timed_.erase(timed_.begin());
    action();
  }
  now_ = std::max(now_, target);
  if (stuck) throw Stuck{now_};
}

void HeadlessMachine::Sleep(unsigned ms) {
  ++sleeps_;
  sleepBeforeIdle_ = ms;
  AdvanceTo(now_ + ms);
}

void HeadlessMachine::Idle() {
  ++idleTurns_;
  if (onIdle) onIdle();
  sleepBeforeIdle_ = 0;
  AdvanceTo(now_ + 1);
}

void HeadlessMachine::SpeakerChanged(unsigned hz) {
  speakerHz_ = hz;
  if (!recordTones_) return;
  speakerLog_.push_back({now_, hz});
}

void HeadlessMachine::SetRecordTones(bool record) {
  recordTones_ = record;
  speakerLog_.clear();
  logStartsCarried_ = false;
  // A tone already sounding is opened here, or its remainder would be lost.
  if (record && speakerHz_ != 0) speakerLog_.push_back({now_, speakerHz_});
}

void HeadlessMachine::Exit(int code) { throw ProgramExit{code}; }

void HeadlessMachine::At(std::uint64_t timeMs, std::function<void()> action) {
  auto place = std::upper_bound(timed_.begin(), timed_.end(), timeMs,
                                [](std::uint64_t t, const Timed& entry) { return t < entry.time; });
  timed_.insert(place, Timed{timeMs, std::move(action)});
}

std::string HeadlessMachine::TakeTones() {
  std::string out;
  bool any = false;
  std::uint64_t lastToneEnd = 0;
  for (std::size_t i = 0; i < speakerLog_.size(); ++i) {
    const Change& change = speakerLog_[i];
    if (change.hz == 0) continue;
    // Changes 440 at 0, 0 at 100 and 880 at 150, read at 200, give "440/100 -/50 880/50".
    std::uint64_t end = i + 1 < speakerLog_.size() ? speakerLog_[i + 1].time : now_;
    // A stretch cut by the previous report and ending right there has nothing left.
    if (i == 0 && logStartsCarried_ && end == change.time) continue;
    if (any) {
      out += ' ';
      if (change.time > lastToneEnd) {
        out += "-/" + std::to_string(change.time - lastToneEnd) + ' ';
      }
    }
    out += std::to_string(change.hz) + '/' + std::to_string(end - change.time);
    any = true;
    lastToneEnd = end;
  }
  speakerLog_.clear();
  logStartsCarried_ = false;
  if (recordTones_ && speakerHz_ != 0) {
    speakerLog_.push_back({now_, speakerHz_});
    logStartsCarried_ = true;
  }
  return out;
}

}  // namespace headless
