/*
 * Moves the shown value towards its target one timer tick at a time; a change of either bound
 * clamps just the shown value, so a glide under way carries on from there.
 */
#include "indicators/LevelIndicator.h"

#include <limits>

namespace qbx {

LevelIndicator::LevelIndicator(HostObject& host, std::int32_t interval_ms)
    : Control(host), glide_(host, interval_ms, [this] { GlideTick(); }) {}

void LevelIndicator::SetValue(std::int32_t value) { glide_.Aim(ClampTarget(value, max_, min_)); }

void LevelIndicator::SetMax(std::int32_t value) {
  max_ = value;
  // With Min 10, a put of 4 gives Max 11; testing before adding avoids signed overflow.
  if (value < min_) max_ = min_ < std::numeric_limits<std::int32_t>::max() ? min_ + 1 : min_;
  PullShownIntoRange();
  Redraw();
}

void LevelIndicator::SetMin(std::int32_t value) {
  min_ = value;
  if (value > max_) min_ = max_ > std::numeric_limits<std::int32_t>::min() ? max_ - 1 : max_;
  PullShownIntoRange();
  Redraw();
}

void LevelIndicator::PullShownIntoRange() { glide_.shown = ClampTarget(glide_.shown, max_, min_); }

void LevelIndicator::PutRgbColor(OLE_COLOR& color, OLE_COLOR value) {
  if (IsRgb(value)) color = value;
  Redraw();
}

void LevelIndicator::GlideTick() {
  if (glide_.Step(max_, min_) == Glide::Result::Stepped) {
    Redraw();
    return;
  }
  glide_.Stop();
  host_.PropertyChanged("Value");
  Redraw();
}

}  // namespace qbx
