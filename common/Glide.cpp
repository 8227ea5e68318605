#include "common/Glide.h"

#include <cstdlib>
#include <limits>
#include <utility>

#include "common/Numeric.h"

namespace qbx {

Glide::Glide(HostObject& host, std::int32_t interval_ms, std::function<void()> tick, StepWhen when)
    : when_(when), timer_(host, interval_ms, std::move(tick)) {}

double Glide::ClampSpeed(double value) {
  if (value > 100) value = 100;
  if (!(value >= 0)) value = 0;
  return value;
}

void Glide::PutPullingMax(std::int32_t& max, std::int32_t& min, std::int32_t value) {
  // Equal bounds make an empty range: min is first lowered by one, where it can be.
  if (min == max && min > std::numeric_limits<std::int32_t>::min()) --min;
  max = value;
  if (value < shown) shown = value;
}

Glide::Result Glide::Step(std::int32_t max, std::int32_t min) {
  if (target == shown) return Result::Ended;
  const std::int64_t d = std::llabs(std::int64_t{target} - std::int64_t{shown});
  const std::int64_t range = std::int64_t{max} - std::int64_t{min};
  const double step = static_cast<double>(range) * speed / 100;
  // The step points toward the target when the range and the Speed have one sign; the
  // rule of most controls takes only a forward range and a Speed above 0.
  const bool forward = range > 0 && speed > 0;
  const bool toward =
      when_ == StepWhen::SpeedAboveZero ? forward : forward || (range < 0 && speed < 0);
  if (toward && step <= static_cast<double>(d)) {
    // The step is at most the distance, so the result lies between shown and target.
    const double next = target > shown ? shown + step : shown - step;
    shown = static_cast<std::int32_t>(RoundHalfEven(next));
    return Result::Stepped;
  }
  shown = target;
  return Result::Ended;
}

}  // namespace qbx
