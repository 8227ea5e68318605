#include "buttons/StepButtonVer01.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/Assets.h"
#include "common/Numeric.h"

namespace qbx {

namespace {

constexpr int kTransparent = 1;  // ListImage.Draw style: leave out the mask colour
constexpr std::int16_t kLeftButton = 1;

// The property-bag defaults that differ from a new wheel's.
constexpr std::int32_t kBagMax = 1000;
constexpr std::int32_t kBagBtnBorder = bbNone;
constexpr std::int32_t kNewMax = 100;
constexpr std::int32_t kNewBtnBorder = bbSingle;

// The pictures never change: each list is decoded once, when the first wheel is made, and
// every wheel draws from it.
const ImageList& BorderList() {
  static const ImageList list =
      LoadImageList(StepButtonVer01::PictureMask, {"StepButtonVer01/ilBorder1.bmp"});
  return list;
}

const ImageList& MainList() {
  static const ImageList list = [] {
    ImageList frames(StepButtonVer01::PictureMask);
    for (int i = 1; i <= StepButtonVer01::FrameCount; ++i)
      frames.AddBmp(RequireAsset("StepButtonVer01/ilMain" + std::to_string(i) + ".bmp"));
    return frames;
  }();
  return list;
}

// floor(angle x whole / ApproxPi) for an angle of 0 to 6.28318 radians.
std::int32_t FloorOfAngle(double angle, double whole) {
  const double v = std::floor(AsStoredDouble(AsStoredDouble(angle * whole) / ApproxPi));
  if (!(v >= 0)) return 0;
  if (v > 2 * whole) return static_cast<std::int32_t>(2 * whole);
  return static_cast<std::int32_t>(v);
}

}  // namespace

StepButtonVer01::StepButtonVer01(HostObject& host)
    : Control(host), ilBorder_(BorderList()), ilMain_(MainList()) {
  // The pointer stays the default one until a mouse handler chooses it.
  host_.SetOwnCursor(RequireAsset("StepButtonVer01/HandCursor.cur"));
}

std::span<const Accessor> StepButtonVer01::Accessors() {
  using C = StepButtonVer01;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::BtnBorder, &C::SetBtnBorder>(DispidBtnBorder),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Method<C, &C::ScrollMinus>(DispidScrollMinus),
      Method<C, &C::ScrollPlus>(DispidScrollPlus),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void StepButtonVer01::SetBtnBorder(std::int32_t value) {
  btn_border_ = value;
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  host_.Cls();
  Redraw();
}

void StepButtonVer01::SetBackColor(OLE_COLOR value) {
  back_color_ = value;
  host_.SetBackColor(value);
  Redraw();
}

void StepButtonVer01::SetMax(std::int32_t value) {
  // Equal bounds make an empty range: Min is first lowered by one, where it can be.
  if (min_ == max_ && min_ > std::numeric_limits<std::int32_t>::min()) --min_;
  max_ = value;
  if (value < value_) value_ = value;
}

void StepButtonVer01::SetMin(std::int32_t value) {
  min_ = value;
  if (value > value_) value_ = value;
}

// Min is tested first, so Max wins when Max < Min.
void StepButtonVer01::SetValue(double value) {
  value_ = value;
  if (!(value_ >= min_)) value_ = min_;
  if (value_ > max_) value_ = max_;
  Redraw();
}

void StepButtonVer01::ScrollMinus() {
  frame_index_ = frame_index_ >= FrameCount - 1 ? 0 : frame_index_ + 1;
  Redraw();
}

void StepButtonVer01::ScrollPlus() {
  frame_index_ = frame_index_ <= 0 ? FrameCount - 1 : frame_index_ - 1;
  Redraw();
}

// ---- Life cycle ---------------------------------------------------------------------

// The Resize handling comes first, with both pixel sizes still 0.
void StepButtonVer01::Initialize() {
  Resize();
  InitProperties();
}

// The drag, the press's angles and the frame stay as they are.
void StepButtonVer01::InitProperties() {
  value_ = 0;
  speed_ = 1;
  max_ = kNewMax;
  min_ = 0;
  enabled_ = VTrue;
  btn_border_ = kNewBtnBorder;
  back_color_ = SysButtonFace;  // stored only: the host's colour is not set
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  host_.Cls();
  Redraw();
}

// The keys in order, each value as found, without the puts' clamps; "Color" goes into the
// field only.
void StepButtonVer01::ReadProperties(const PropertyBag& bag) {
  back_color_ =
      static_cast<OLE_COLOR>(ReadI4(bag, "Color", static_cast<std::int32_t>(SysButtonFace)));
  enabled_ = ReadBool(bag, "Enabled", VTrue);
  value_ = ReadR8(bag, "Value", 0);
  max_ = ReadI4(bag, "Max", kBagMax);
  min_ = ReadI4(bag, "Min", 0);
  speed_ = ReadR8(bag, "Speed", 1);
  btn_border_ = ReadI4(bag, "BtnBorder", kBagBtnBorder);
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  host_.Cls();
  Redraw();
}

void StepButtonVer01::WriteProperties(PropertyBag& bag) {
  WriteI4(bag, "Color", static_cast<std::int32_t>(back_color_),
          static_cast<std::int32_t>(SysButtonFace));
  WriteBool(bag, "Enabled", enabled_, VTrue);
  WriteR8(bag, "Value", value_, 0);
  WriteI4(bag, "Max", max_, kBagMax);
  WriteI4(bag, "Min", min_, 0);
  WriteR8(bag, "Speed", speed_, 1);
  WriteI4(bag, "BtnBorder", btn_border_, kBagBtnBorder);
}

// 1815 x 1815 twips bordered, 1500 x 1500 plain, whatever the container asked; no redraw.
void StepButtonVer01::Resize() { face_.TakeSize(host_); }

// ---- Drawing ------------------------------------------------------------------------

void StepButtonVer01::Redraw() {
  host_.Cls();
  const ListImage& wheel = ilMain_.ListImages(frame_index_ + 1);
  if (btn_border_ != 0) {
    const ListImage& disc = ilBorder_.ListImages(1);
    host_picture_.Show(host_, disc.Picture());
    disc.Draw(host_.hDC(), 0, 0, kTransparent);
    wheel.Draw(host_.hDC(), WheelInset, WheelInset, kTransparent);
  } else {
    host_picture_.Show(host_, wheel.Picture());
    wheel.Draw(host_.hDC(), 0, 0, kTransparent);
  }
  host_.Refresh();
}

// ---- The pointer --------------------------------------------------------------------

std::int32_t StepButtonVer01::Degrees(double angle) { return FloorOfAngle(angle, 180); }

std::int32_t StepButtonVer01::FrameSteps(double angle) { return FloorOfAngle(angle, 36); }

std::int32_t StepButtonVer01::Turn(std::int32_t previous, std::int32_t now) {
  std::int32_t turn = now - previous;
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

std::optional<double> StepButtonVer01::PointerAngle(float x, float y) const {
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  if (!offset) return std::nullopt;
  const std::optional<PointerDirection> direction = DirectionOf(*offset);
  if (!direction) return std::nullopt;
  double a = AsStoredDouble(direction->Angle() + press_offset_);
  if (direction->upper) {
    if (a < 0) a = AsStoredDouble(a + TwoApproxPi);
  } else {
    if (a > TwoApproxPi) a = AsStoredDouble(a - TwoApproxPi);
  }
  return a;
}

void StepButtonVer01::StepValue(std::int32_t turn) {
  const double step = AsStoredDouble(turn * speed_);
  if (!std::isnan(step)) value_ = AsStoredDouble(value_ - step);
  // Max is tested first here, the reverse of the Value put; an endless value lands on a bound.
  if (value_ > max_) value_ = max_;
  if (!(value_ >= min_)) value_ = min_;
}

// ---- Mouse --------------------------------------------------------------------------

bool StepButtonVer01::HandlerHead(int event, std::int16_t& button, float x, float y) {
  if (enabled_ == VFalse) {
    host_.SetMousePointer(MousePointerDefault);
    return false;
  }
  // A pointer beyond the 32-bit range of the squares lies outside the circle.
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  const bool inside = offset && offset->InCircle(FaceRadius);
  const bool hand = inside || dragging_ != VFalse;
  VBool btn = ToVBool(hand);
  host_.RaiseEvent(event, {EventArg::I2(button), EventArg::Bool(btn)});
  host_.SetMousePointer(hand ? MousePointerCustom : MousePointerDefault);
  return true;
}

// A press is taken with the left button (as the handler left it) where the head chose the
// hand: inside the circle, or on a wheel already held. It records the press's offset, its
// angle and the frame shown; a held wheel pressed beyond the 32-bit squares keeps them.
void StepButtonVer01::MouseDown(std::int16_t& button, std::int16_t& /*shift*/, float& x, float& y) {
  if (!HandlerHead(EventMouseDown, button, x, y)) return;
  if (button != kLeftButton || host_.MousePointer() != MousePointerCustom) return;
  dragging_ = VTrue;
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  const std::optional<PointerDirection> direction =
      offset ? DirectionOf(*offset) : std::optional<PointerDirection>();
  if (!direction) return;
  press_offset_ = direction->s;
  if (const std::optional<double> a = PointerAngle(x, y)) prev_angle_ = Degrees(*a);
  frame_at_press_ = frame_index_;
}

// Every move of a held wheel, wherever the pointer is and whatever the buttons: the value
// by the whole degrees turned, ValueChange with a copy of it, the frame from the angle,
// the angle taken afresh, a redraw. A pointer beyond the 32-bit squares does not turn it.
void StepButtonVer01::MouseMove(std::int16_t& button, std::int16_t& /*shift*/, float& x, float& y) {
  if (!HandlerHead(EventMouseMove, button, x, y) || dragging_ == VFalse) return;
  const std::optional<double> a = PointerAngle(x, y);
  if (!a) return;
  const std::int32_t d = Degrees(*a);
  StepValue(Turn(prev_angle_, d));
  double value = value_;
  host_.RaiseEvent(EventValueChange, {EventArg::R8(value)});
  frame_index_ = (FrameSteps(*a) + frame_at_press_) % FrameCount;
  // A ValueChange handler that changed the face moves the centre the angle is read from.
  const std::optional<double> again = PointerAngle(x, y);
  prev_angle_ = again ? Degrees(*again) : d;
  Redraw();
}

// A left release (as the handler left it) raises MouseClick with Dragging itself and then
// ends the drag, whatever the handler assigned.
void StepButtonVer01::MouseUp(std::int16_t& button, std::int16_t& /*shift*/, float& x, float& y) {
  if (!HandlerHead(EventMouseUp, button, x, y) || button != kLeftButton) return;
  host_.RaiseEvent(EventMouseClick, {EventArg::Bool(dragging_)});
  dragging_ = VFalse;
}

}  // namespace qbx
