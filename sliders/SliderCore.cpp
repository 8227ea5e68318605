/*
 * Runs the behaviour that the sliders share: a press, a move or a put of Value only sets a target,
 * and the glide's ticks then bring the shown value towards it, redrawing and raising ValueChange
 * as they go. The derived classes supply Redraw and PointerTarget, which this code calls whenever
 * state changes or the pointer is dragged. Saved state goes straight into the fields, without a
 * glide or events.
 */
#include "sliders/SliderCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Numeric.h"

namespace qbx {

std::int32_t MapPointer(double pos, double offset, double span, std::int32_t max,
                        std::int32_t min) {
  // Widened before subtracting, since the difference of two 32-bit bounds may not fit in 32 bits.
  const double range = static_cast<double>(std::int64_t{max} - std::int64_t{min});
  const double t = RoundHalfEven((pos - offset) * range / span + min);
  // A zero span with a zero numerator gives 0 / 0; a NaN would pass through std::clamp and make
  // the cast undefined.
  if (std::isnan(t)) return min;
  // Beyond the 32-bit range the target lies beyond both bounds anyway, so holding it to
  // that range first leaves the clamp's result as it is and keeps the cast defined.
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return ClampTarget(static_cast<std::int32_t>(std::clamp(t, kLow, kHigh)), max, min);
}

GlidingSlider::GlidingSlider(HostObject& host)
    : Control(host), glide_(host, GlideIntervalMs, [this] { GlideTick(); }) {}

void GlidingSlider::RaiseMouseEvent(int id, std::int16_t& button, std::int16_t& shift, float& x,
                                    float& y) {
  host_.RaiseEvent(id,
                   {EventArg::I2(button), EventArg::I2(shift), EventArg::R4(x), EventArg::R4(y)});
}

void GlidingSlider::GlideTick() {
  if (glide_.Step(max_, min_) == Glide::Result::Stepped) {
    Redraw();
    host_.RaiseEvent(EventValueChange, {EventArg::I4(glide_.shown)});
    return;
  }
  // Stopped before the notices go out, so that a handler which puts Value starts a new glide that
  // nothing here cancels. The "Value" notice is sent at this end only, not on each step.
  glide_.Stop();
  Redraw();
  host_.PropertyChanged("Value");
  host_.RaiseEvent(EventValueChange, {EventArg::I4(glide_.shown)});
}

SliderBase::SliderBase(HostObject& host) : GlidingSlider(host) {}

void SliderBase::InitCommonFields() {
  enabled_ = VTrue;
  glide_.speed = 2;
  max_ = 100;
  min_ = 0;
  glide_.shown = 0;
  border_ = abbLowered;
  back_color_ = SysButtonFace;
  border_color_ = 0;
}

// Value() keeps returning the shown value until ticks move it. The clamp uses the bounds of this
// moment: with 0 to 100, a put of 150 aims at 100, so a wider Max has to be put first.
void SliderBase::SetValue(std::int32_t value) { glide_.Aim(ClampTarget(value, max_, min_)); }

void SliderBase::SetMax(std::int32_t value) {
  // The shown value and the target stay as they are; only the thumb moves. With 25 shown, Min 0
  // and a travel of 1260 twips, lowering Max from 100 to 50 takes it from 315 to 630.
  max_ = value;
  Redraw();
}

void SliderBase::SetMin(std::int32_t value) {
  min_ = value;
  Redraw();
}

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

void SliderBase::MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseDown, button, shift, x, y);
  // Tested after the event, so a button value changed by the handler counts here. A disabled
  // slider still raises the event but starts no drag.
  if (button != 1 || enabled_ == VFalse) return;
  dragging_ = VTrue;
  // No redraw here: the next tick draws, with the pressed picture where there is one.
  glide_.Aim(PointerTarget(x, y));
}

void SliderBase::MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseMove, button, shift, x, y);
  if (dragging_ != VFalse) glide_.Aim(PointerTarget(x, y));
  // Chosen anew on each move, so a change of Enabled shows in the pointer at the next one.
  host_.SetMousePointer(enabled_ != VFalse ? MousePointerCustom : MousePointerArrow);
}

void SliderBase::MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  RaiseMouseEvent(EventMouseUp, button, shift, x, y);
  if (button != 1) return;
  // Cleared before Redraw, because ThumbImage picks the pressed picture from it.
  dragging_ = VFalse;
  // Freezes the thumb at the shown value, even short of the target.
  glide_.Stop();
  Redraw();
}

void SliderBase::SetUpwardScale(PixelSize size) {
  // Without a size, the scale set earlier stays in force.
  if (size.a == 0 || size.b == 0) return;
  // Top and bottom are swapped to make y grow upwards: a height of 100 pixels puts 1500 at the top
  // edge and 0 at the bottom.
  host_.Scale(0, size.b * TwipsPerPixel, size.a * TwipsPerPixel, 0);
}

void SliderBase::ReadCommonProperties(const PropertyBag& bag) {
  // Set directly, so the restored value appears at once instead of gliding from 0.
  glide_.shown = ReadI4(bag, "Value", 0);
  max_ = ReadI4(bag, "Max", 100);
  min_ = ReadI4(bag, "Min", 0);
  glide_.speed = ReadR8(bag, "Speed", 2);
  border_color_ = static_cast<OLE_COLOR>(ReadI4(bag, "BorderColor", 0));
  border_ = ReadI4(bag, "Border", abbLowered);
  enabled_ = ReadBool(bag, "Enabled", VTrue);
}

void SliderBase::WriteCommonProperties(PropertyBag& bag) const {
  // The last argument of each write is the default that ReadCommonProperties uses for the same
  // key; change the two together, along with InitCommonFields.
  WriteI4(bag, "Value", glide_.shown, 0);
  WriteI4(bag, "Max", max_, 100);
  WriteI4(bag, "Min", min_, 0);
  WriteR8(bag, "Speed", glide_.speed, 2);
  WriteI4(bag, "BorderColor", static_cast<std::int32_t>(border_color_), 0);
  WriteI4(bag, "Border", border_, abbLowered);
  WriteBool(bag, "Enabled", enabled_, VTrue);
}

void SliderBase::ReadBackColor(const PropertyBag& bag) {
  // System colours have the top bit set and so are negative as signed 32-bit values; the casts
  // carry the bits through unchanged both ways.
  back_color_ =
      static_cast<OLE_COLOR>(ReadI4(bag, "BkColor", static_cast<std::int32_t>(SysButtonFace)));
}

void SliderBase::WriteBackColor(PropertyBag& bag) const {
  WriteI4(bag, "BkColor", static_cast<std::int32_t>(back_color_),
          static_cast<std::int32_t>(SysButtonFace));
}

// ---- BarSlider ------------------------------------------------------------------------

BarSlider::BarSlider(HostObject& host, ImageList main, ImageList big)
    : SliderBase(host), ilMain_(std::move(main)), ilBig_(std::move(big)) {}

void BarSlider::InitBarFields() {
  InitCommonFields();
  downed_ = VTrue;
  slider_size_ = sssSmall;
}

void BarSlider::SetSliderSize(std::int32_t value) {
  slider_size_ = value;
  // Resize rather than Redraw, as the height depends on the size chosen.
  Resize();
}

const ListImage& BarSlider::ThumbImage() const {
  const int picture = (dragging_ != VFalse && downed_ != VFalse) ? 2 : 1;
  const ImageList& list = slider_size_ != 0 ? ilBig_ : ilMain_;
  return list.ListImages(picture);
}

void BarSlider::ReadProperties(const PropertyBag& bag) {
  ReadCommonProperties(bag);
  downed_ = ReadBool(bag, "Downed", VTrue);
  ReadBackColor(bag);
  slider_size_ = ReadI4(bag, "SSS", sssSmall);
  // One repaint, after the last key, so no half-restored state is drawn.
  Redraw();
}

void BarSlider::WriteProperties(PropertyBag& bag) {
  WriteCommonProperties(bag);
  WriteBool(bag, "Downed", downed_, VTrue);
  WriteBackColor(bag);
  WriteI4(bag, "SSS", slider_size_, sssSmall);
}

// ---- GroovedSlider --------------------------------------------------------------------

GroovedSlider::GroovedSlider(HostObject& host, std::span<const std::uint8_t> thumb)
    : SliderBase(host), ilMain_(ThumbMask) {
  ilMain_.AddBmp(thumb);
}

void GroovedSlider::InitGroovedFields() {
  InitCommonFields();
  slider_back_color_ = SysWindow;
}

void GroovedSlider::SetSliderBackColor(OLE_COLOR value) {
  slider_back_color_ = value;
  Redraw();
}

void GroovedSlider::DrawThumb(double x, double y) {
  constexpr int kTransparent = 1;  // ListImage.Draw style: leave out the mask colour
  // Pixels in the mask colour are left out, so the groove must already be drawn beneath.
  ilMain_.ListImages(1).Draw(host_.hDC(), x, y, kTransparent);
}

void GroovedSlider::ReadProperties(const PropertyBag& bag) {
  ReadCommonProperties(bag);
  ReadBackColor(bag);
  slider_back_color_ =
      static_cast<OLE_COLOR>(ReadI4(bag, "SlBkColor", static_cast<std::int32_t>(SysWindow)));
  Redraw();
}

void GroovedSlider::WriteProperties(PropertyBag& bag) {
  WriteCommonProperties(bag);
  WriteBackColor(bag);
  WriteI4(bag, "SlBkColor", static_cast<std::int32_t>(slider_back_color_),
          static_cast<std::int32_t>(SysWindow));
}

}  // namespace qbx
