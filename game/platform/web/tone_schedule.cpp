#include "game/platform/web/tone_schedule.h"

#include <algorithm>
#include <cmath>

namespace web {

double ToneSchedule::Place(std::uint64_t changeUs, unsigned hz, std::uint64_t nowUs,
                           double audioNow) {
  double fresh =
      audioNow + lead_ - (static_cast<double>(nowUs) - static_cast<double>(changeUs)) / 1e6;
  double target = fresh;
  bool realign = !anchored_;
  if (anchored_) {
    target = anchorAudio_ + (static_cast<double>(changeUs) - static_cast<double>(anchorUs_)) / 1e6;
    // Only a change after a silence may move: moving one inside a tune would shorten or
    // lengthen a tone.
    if (hz_ == 0 && std::fabs(target - fresh) > realign_) {
      target = fresh;
      realign = true;
    }
  }
  // A change that comes too late plays at once, and the ones after it keep their distance
  // from it; order is always kept.
  double earliest = std::max(audioNow, lastTarget_);
  if (target < earliest) {
    target = earliest;
    realign = true;
  }
  if (realign) {
    anchored_ = true;
    anchorAudio_ = target;
    anchorUs_ = changeUs;
  }
  lastTarget_ = target;
  hz_ = hz;
  return target;
}

}  // namespace web
