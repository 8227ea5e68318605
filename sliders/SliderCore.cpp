#include "sliders/SliderCore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/Numeric.h"

namespace qbx {

std::int32_t ClampTarget(std::int32_t value, std::int32_t max, std::int32_t min) {
  if (value > max) value = max;
  if (value < min) value = min;
  return value;
}

double ClampSpeed(double speed) {
  if (speed > 100) speed = 100;
  if (!(speed >= 0)) speed = 0;
  return speed;
}

std::int32_t MapPointer(double pos, double offset, double span, std::int32_t max,
                        std::int32_t min) {
  const double range = static_cast<double>(std::int64_t{max} - std::int64_t{min});
  const double t = RoundHalfEven((pos - offset) * range / span + min);
  if (std::isnan(t)) return min;
  // Beyond the 32-bit range the target lies beyond both bounds anyway, so holding it to
  // that range first leaves the clamp's result as it is and keeps the cast defined.
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return ClampTarget(static_cast<std::int32_t>(std::clamp(t, kLow, kHigh)), max, min);
}

std::int32_t ThumbPosition(double span, std::int32_t shown, std::int32_t min, std::int32_t max) {
  const std::int64_t range = std::int64_t{max} - std::int64_t{min};
  if (range == 0) return 0;
  const double x =
      RoundHalfEven(span * static_cast<double>(std::int64_t{shown} - std::int64_t{min}) /
                    static_cast<double>(range));
  constexpr double kFar = 1 << 30;
  return static_cast<std::int32_t>(std::clamp(x, -kFar, kFar));
}

GlideResult AdvanceGlide(std::int32_t& shown, std::int32_t target, std::int32_t max,
                         std::int32_t min, double speed) {
  if (target == shown) return GlideResult::Ended;
  const std::int64_t d = std::llabs(std::int64_t{target} - std::int64_t{shown});
  const double step = static_cast<double>(std::int64_t{max} - std::int64_t{min}) * speed / 100;
  if (speed > 0 && step > 0 && step <= static_cast<double>(d)) {
    // The step is at most the distance, so the result lies between shown and target.
    const double next = target > shown ? shown + step : shown - step;
    shown = static_cast<std::int32_t>(RoundHalfEven(next));
    return GlideResult::Stepped;
  }
  shown = target;
  return GlideResult::Ended;
}

SliderBase::SliderBase(HostObject& host)
    : Control(host), tmDelay_(host, GlideIntervalMs, [this] { GlideTick(); }) {}

void SliderBase::InitCommonFields() {
  enabled_ = VTrue;
  speed_ = 2;
  max_ = 100;
  min_ = 0;
  shown_value_ = 0;
  border_ = abbLowered;
  back_color_ = SysButtonFace;
  border_color_ = 0;
}

void SliderBase::SetValue(std::int32_t value) {
  target_value_ = ClampTarget(value, max_, min_);
  tmDelay_.SetEnabled(true);
}

void SliderBase::SetMax(std::int32_t value) {
  max_ = value;
  Redraw();
}

void SliderBase::SetMin(std::int32_t value) {
  min_ = value;
  Redraw();
}

void SliderBase::SetSpeed(double value) { speed_ = ClampSpeed(value); }

void SliderBase::SetBorderColor(OLE_COLOR value) {
  border_color_ = value;
  Redraw();
}

void SliderBase::SetBackColor(OLE_COLOR value) {
  back_color_ = value;
  Redraw();
}

void SliderBase::SetBorder(std::int32_t value) {
  border_ = value;
  Redraw();
}

void SliderBase::RaiseMouseEvent(int id, std::int16_t& button, std::int16_t& shift, float& x,
                                 float& y) {
  host_.RaiseEvent(id,
                   {EventArg::I2(button), EventArg::I2(shift), EventArg::R4(x), EventArg::R4(y)});
}

void SliderBase::MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseDown, button, shift, x, y);
  if (button != 1 || enabled_ == VFalse) return;
  dragging_ = VTrue;
  target_value_ = PointerTarget(x, y);
  // No redraw here: the next tick draws, with the pressed picture where there is one.
  tmDelay_.SetEnabled(true);
}

void SliderBase::MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseMove, button, shift, x, y);
  if (dragging_ != VFalse) {
    target_value_ = PointerTarget(x, y);
    tmDelay_.SetEnabled(true);
  }
  host_.SetMousePointer(enabled_ != VFalse ? MousePointerCustom : MousePointerArrow);
}

void SliderBase::MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseUp, button, shift, x, y);
  if (button != 1) return;
  dragging_ = VFalse;
  tmDelay_.SetEnabled(false);
  Redraw();
}

void SliderBase::GlideTick() {
  if (AdvanceGlide(shown_value_, target_value_, max_, min_, speed_) == GlideResult::Stepped) {
    Redraw();
    host_.RaiseEvent(EventValueChange, {EventArg::I4(shown_value_)});
    return;
  }
  tmDelay_.SetEnabled(false);
  Redraw();
  host_.PropertyChanged("Value");
  host_.RaiseEvent(EventValueChange, {EventArg::I4(shown_value_)});
}

}  // namespace qbx
