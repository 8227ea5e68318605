// What the level indicators share: the shown value gliding to its target under tmDelay,
// the bounds whose puts step past each other and pull the shown value into the range, the
// Value and Speed puts, the colour puts that take only RGB colours, and the glide tick,
// which raises no event and, at the end of a glide, sends the "Value" notice before it
// redraws. Each indicator adds its own fields, sizing and drawing.
#pragma once

#include <cstdint>

#include "common/Glide.h"
#include "common/Host.h"
#include "common/Types.h"

namespace qbx {

class LevelIndicator : public Control {
 public:
  // Value: the shown value. The put sets the target (above Max becomes Max, then below
  // Min becomes Min, so Min wins when Min > Max) and starts tmDelay; no redraw.
  std::int32_t Value() const { return glide_.shown; }
  void SetValue(std::int32_t value);
  // Max: a value below Min becomes Min + 1 (Min itself is taken); then the shown value is
  // pulled into the range (above Max becomes Max, then below Min becomes Min); the target
  // is left alone; then Redraw. Where Min + 1 does not fit in 32 bits, Max becomes Min.
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t value);
  // Min: a value above Max becomes Max - 1 (Max itself is taken), or Max where Max - 1
  // does not fit; then the shown value is pulled in as for Max; then Redraw.
  std::int32_t Min() const { return min_; }
  void SetMin(std::int32_t value);
  // Speed: the glide step in percent of Max - Min a tick, held to 0..100; no redraw.
  double Speed() const { return glide_.speed; }
  void SetSpeed(double value) { glide_.PutSpeed(value); }

  // State that the interface does not show, for hosts and tests.
  std::int32_t TargetValue() const { return glide_.target; }
  const Timer& tmDelay() const { return glide_.timer(); }

  // An RGB colour: 0..0xFFFFFF (a system colour is not one).
  static constexpr bool IsRgb(OLE_COLOR c) { return c <= 0xFFFFFF; }

 protected:
  // interval_ms: tmDelay's interval.
  LevelIndicator(HostObject& host, std::int32_t interval_ms);

  // The whole repaint.
  virtual void Redraw() = 0;

  // The put of a colour that takes only RGB colours: an RGB value is stored, any other
  // keeps the old colour; Redraw either way.
  void PutRgbColor(OLE_COLOR& color, OLE_COLOR value);

  Glide glide_;  // tmDelay, the shown value, TargetValue and Speed
  std::int32_t max_ = 0;
  std::int32_t min_ = 0;

 private:
  // tmDelay's tick: a step redraws; the end of a glide stops the timer, sends the "Value"
  // notice and then redraws.
  void GlideTick();
  // The shown value into the range: above Max becomes Max, then below Min becomes Min.
  void PullShownIntoRange();
};

}  // namespace qbx
