#include "game/platform/headless/headless_machine.h"

#include <algorithm>
#include <sstream>

namespace headless {

void HeadlessMachine::AdvanceTo(std::uint64_t target) {
  while (true) {
    auto next = std::min_element(timed_.begin(), timed_.end(),
                                 [](const Timed& a, const Timed& b) { return a.time < b.time; });
    if (next == timed_.end() || next->time > target) break;
    now_ = std::max(now_, next->time);
    auto action = std::move(next->action);
    timed_.erase(next);
    action();
  }
  now_ = std::max(now_, target);
}

void HeadlessMachine::Sleep(unsigned ms) { AdvanceTo(now_ + ms); }

void HeadlessMachine::Idle() {
  if (onIdle) onIdle();
  AdvanceTo(now_ + 1);
}

void HeadlessMachine::SpeakerChanged(unsigned hz) {
  speakerLog_.push_back({now_, hz});
  speakerHz_ = hz;
}

void HeadlessMachine::Exit(int code) { throw ProgramExit{code}; }

void HeadlessMachine::At(std::uint64_t timeMs, std::function<void()> action) {
  timed_.push_back({timeMs, std::move(action)});
}

std::string HeadlessMachine::TakeTones() {
  std::ostringstream out;
  // Stretches between consecutive changes; a silence is printed only between two tones.
  bool any = false;
  std::uint64_t lastToneEnd = 0;
  for (std::size_t i = 0; i < speakerLog_.size(); ++i) {
    if (speakerLog_[i].hz == 0) continue;
    std::uint64_t end = i + 1 < speakerLog_.size() ? speakerLog_[i + 1].time : now_;
    if (any && speakerLog_[i].time > lastToneEnd) {
      out << " -/" << (speakerLog_[i].time - lastToneEnd);
    }
    out << (any ? " " : "") << speakerLog_[i].hz << "/" << (end - speakerLog_[i].time);
    any = true;
    lastToneEnd = end;
  }
  speakerLog_.clear();
  if (speakerHz_ != 0) speakerLog_.push_back({now_, speakerHz_});
  return out.str();
}

}  // namespace headless
