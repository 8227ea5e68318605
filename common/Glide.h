// The glide that every gliding control shares: the shown value, which the control draws
// and returns as Value, moves toward its target in steps under the control's timer.
// The component holds the shown value, the target, the speed and the timer, and takes one
// step of the rule; each control's own tick handler then orders its redraw, event and
// notice, and decides when the timer stops.
#pragma once

#include <cstdint>
#include <functional>

#include "common/Host.h"

namespace qbx {

// The Value put's clamp of most gliding controls: above max becomes max, then below min
// becomes min (so min wins when min > max).
constexpr std::int32_t ClampTarget(std::int32_t value, std::int32_t max, std::int32_t min) {
  if (value > max) value = max;
  if (value < min) value = min;
  return value;
}

class Glide {
 public:
  // The Speed that lets a step be taken: above 0 (the rule of most gliding controls), or
  // any Speed but 0 (the variant of the knob, where a negative Speed from a property bag
  // steps a reversed range toward its target).
  enum class StepWhen { SpeedAboveZero, SpeedNotZero };
  enum class Result { Stepped, Ended };

  // The timer ticks every interval_ms while it is on and calls tick: the control's own
  // handler, which calls Step.
  Glide(HostObject& host, std::int32_t interval_ms, std::function<void()> tick,
        StepWhen when = StepWhen::SpeedAboveZero);

  // The shown value. Events pass it by reference, so a handler may change it; the
  // control's setters and ReadProperties store into it directly.
  std::int32_t shown = 0;
  // TargetValue: where the glide goes.
  std::int32_t target = 0;
  // Speed: the step in percent of Max - Min per tick. PutSpeed holds it to 0..100;
  // a value read from a property bag is stored here as found.
  double speed = 0;

  // The Speed put's clamp: above 100 becomes 100, then anything not at least 0 (a NaN
  // too) becomes 0.
  static double ClampSpeed(double value);
  void PutSpeed(double value) { speed = ClampSpeed(value); }

  // A new target (already clamped as the control clamps it), and the timer on.
  void Aim(std::int32_t new_target) {
    target = new_target;
    Start();
  }
  // The Value put of the controls that test Min first (the wedge, the knob): below min
  // becomes min, then above max becomes max, so max wins when min > max; then Aim.
  void AimMinFirst(std::int32_t value, std::int32_t max, std::int32_t min) {
    if (value < min) value = min;
    if (value > max) value = max;
    Aim(value);
  }
  // The bounds' puts of the controls whose bounds pull the shown value in (the wedge, the
  // knob). The Max put first lowers a min equal to max by one (where min is above the least
  // 32-bit value), then stores value in max and pulls a shown value above it down to it;
  // the Min put stores value in min and pulls a shown value below it up. The target is not
  // touched.
  void PutPullingMax(std::int32_t& max, std::int32_t& min, std::int32_t value);
  void PutPullingMin(std::int32_t& min, std::int32_t value) {
    min = value;
    if (value > shown) shown = value;
  }
  void Start() { timer_.SetEnabled(true); }
  void Stop() { timer_.SetEnabled(false); }
  const Timer& timer() const { return timer_; }

  // One step. With the shown value at the target, the glide ends. Otherwise, with
  // step = (max - min) * speed / 100 in 64-bit floating point, if the Speed lets a step
  // be taken (StepWhen), the step points toward the target and it is at most the
  // remaining distance, the shown value moves by the step toward the target (rounded,
  // ties to even) and the result is Stepped; else the shown value takes the target and
  // the result is Ended. A step that rounds to no move (below one half, or 0 at a tiny
  // speed) stalls the glide. A step that would point away from the target (an empty or
  // reversed range, or a negative Speed on a forward range) ends the glide at once
  // rather than running away from the target. The timer is the caller's to stop.
  Result Step(std::int32_t max, std::int32_t min);

 private:
  StepWhen when_;
  Timer timer_;
};

}  // namespace qbx
