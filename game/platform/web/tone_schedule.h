// When each change of the speaker plays on the audio clock. The first change after a silence
// plays a fixed lead after the game made it; the changes after it keep their distances on the
// game's clock, so a tone lasts exactly as long as the game held it, however late each report
// came. Only a change after a silence may move to follow a drifting audio clock.
#pragma once

#include <cstdint>

namespace web {

class ToneSchedule {
 public:
  // leadSeconds must exceed the game's jitter between a change and its report.
  ToneSchedule(double leadSeconds, double realignSeconds)
      : lead_(leadSeconds), realign_(realignSeconds) {}
  // The audio time at which a change to hz (0 = off) made at changeUs on the game's clock
  // plays; nowUs is the game's clock and audioNow the audio clock at the report.
  double Place(std::uint64_t changeUs, unsigned hz, std::uint64_t nowUs, double audioNow);

 private:
  double lead_;
  double realign_;
  bool anchored_ = false;
  double anchorAudio_ = 0;  // the audio time at which anchorUs_ plays
  std::uint64_t anchorUs_ = 0;
  double lastTarget_ = 0;
  unsigned hz_ = 0;
};

}  // namespace web
