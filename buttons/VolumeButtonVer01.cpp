#include "buttons/VolumeButtonVer01.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/Assets.h"
#include "common/Numeric.h"

namespace qbx {

namespace {

constexpr int kTransparent = 1;  // ListImage.Draw style: leave out the mask colour
constexpr std::int16_t kLeftButton = 1;

// The pictures never change: each list is decoded once, when the first knob is made, and
// every knob draws from it.
const ImageList& MainList() {
  static const ImageList list =
      LoadImageList(VolumeButtonVer01::FaceMask, {"VolumeButtonVer01/ilMain1.bmp"});
  return list;
}

const ImageList& BigList() {
  static const ImageList list =
      LoadImageList(VolumeButtonVer01::FaceMask, {"VolumeButtonVer01/ilBig1.bmp"});
  return list;
}

const ImageList& DotList() {
  static const ImageList list = [] {
    ImageList dots(VolumeButtonVer01::DotMask);
    for (int i = 1; i <= VolumeButtonVer01::DotCount; ++i)
      dots.AddBmp(RequireAsset("VolumeButtonVer01/ilInd" + std::to_string(i) + ".bmp"));
    return dots;
  }();
  return list;
}

// Twice the floor of c / 2 equals c: the blinking member of a colour pair.
bool IsBlinking(std::int32_t c) { return (c & 1) == 0; }

// A 32-bit result, or none beyond that range.
std::optional<std::int32_t> Fits(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace

VolumeButtonVer01::VolumeButtonVer01(HostObject& host)
    : Control(host),
      glide_(
          host, SpeedIntervalMs, [this] { SpeedTick(); }, Glide::StepWhen::SpeedNotZero),
      wink_(host, WinkIntervalMs, [this] { WinkTick(); }),
      ilMain_(MainList()),
      ilBig_(BigList()),
      ilInd_(DotList()) {
  // The pointer stays the default one until a mouse handler chooses it.
  host_.SetOwnCursor(RequireAsset("VolumeButtonVer01/HandCursor.cur"));
}

std::span<const Accessor> VolumeButtonVer01::Accessors() {
  using C = VolumeButtonVer01;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::StartPos, &C::SetStartPos>(DispidStartPos),
      Property<C, &C::BtnBorder, &C::SetBtnBorder>(DispidBtnBorder),
      Property<C, &C::IndColor, &C::SetIndColor>(DispidIndColor),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void VolumeButtonVer01::SetStartPos(double value) {
  if (!(value <= MaxStartPos)) value = MaxStartPos;
  if (value < 0) value = 0;
  start_pos_ = value;
  Redraw();
}

void VolumeButtonVer01::SetBtnBorder(std::int32_t value) {
  btn_border_ = value;
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  ClearAndRedraw();
}

void VolumeButtonVer01::SetIndColor(std::int32_t value) {
  ind_color_ = value;
  Redraw();
}

void VolumeButtonVer01::SetMax(std::int32_t value) {
  glide_.PutPullingMax(max_, min_, value);
  Redraw();
}

void VolumeButtonVer01::SetMin(std::int32_t value) {
  glide_.PutPullingMin(min_, value);
  Redraw();
}

// Min is tested first, so Max wins when Min > Max.
void VolumeButtonVer01::SetValue(std::int32_t value) { glide_.AimMinFirst(value, max_, min_); }

// ---- Life cycle ---------------------------------------------------------------------

// The Resize handling comes first, with both pixel sizes still 0.
void VolumeButtonVer01::Initialize() {
  Resize();
  InitProperties();
}

void VolumeButtonVer01::InitProperties() {
  glide_.speed = 1;
  max_ = 1000;
  min_ = 0;
  glide_.shown = 0;
  enabled_ = VTrue;
  btn_border_ = bbNone;
  ind_color_ = icWinkLime;
  start_pos_ = DefaultStartPos;
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  ClearAndRedraw();
}

// The keys in order, each value as found, without the puts' clamps.
void VolumeButtonVer01::ReadProperties(const PropertyBag& bag) {
  enabled_ = ReadBool(bag, "Enabled", VTrue);
  glide_.shown = ReadI4(bag, "Value", 0);
  max_ = ReadI4(bag, "Max", 1000);
  min_ = ReadI4(bag, "Min", 0);
  glide_.speed = ReadR8(bag, "Speed", 1);
  ind_color_ = ReadI4(bag, "IndColor", icLime);
  btn_border_ = ReadI4(bag, "BtnBorder", bbNone);
  start_pos_ = ReadR8(bag, "StartPos", DefaultStartPos);
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  ClearAndRedraw();
}

void VolumeButtonVer01::WriteProperties(PropertyBag& bag) {
  WriteBool(bag, "Enabled", enabled_, VTrue);
  WriteI4(bag, "Value", glide_.shown, 0);
  WriteI4(bag, "Max", max_, 1000);
  WriteI4(bag, "Min", min_, 0);
  WriteR8(bag, "Speed", glide_.speed, 1);
  WriteI4(bag, "IndColor", ind_color_, icLime);
  WriteI4(bag, "BtnBorder", btn_border_, bbNone);
  WriteR8(bag, "StartPos", start_pos_, DefaultStartPos);
}

// 1500 x 1500 twips plain, 1815 x 1815 bordered, whatever the container asked; no repaint.
void VolumeButtonVer01::Resize() { face_.TakeSize(host_); }

// ---- Timers -------------------------------------------------------------------------

// While the knob is held the timer never stops: every tick raises ValueChange and
// repaints, which is also what shows the blinking.
void VolumeButtonVer01::SpeedTick() {
  const Glide::Result result = glide_.Step(max_, min_);
  host_.RaiseEvent(EventValueChange, {EventArg::I4(glide_.shown)});
  Redraw();
  if (result == Glide::Result::Ended && dragging_ == VFalse) glide_.Stop();
}

// 2k and 2k - 1 change places; no repaint (the held knob's next tick shows it). A value at
// either end of the 32-bit range, which has no partner, stays.
void VolumeButtonVer01::WinkTick() {
  const std::int64_t c = ind_color_;
  if (const auto next = Fits(IsBlinking(ind_color_) ? c - 1 : c + 1)) ind_color_ = *next;
}

// ---- Drawing ------------------------------------------------------------------------

const ImageList& VolumeButtonVer01::FaceList() const { return btn_border_ != 0 ? ilBig_ : ilMain_; }

std::optional<VolumeButtonVer01::Corner> VolumeButtonVer01::DotCorner() const {
  // The centre in whole twips: 750 plain, 908 bordered (907.5 rounds to even).
  const auto cx = static_cast<std::int32_t>(RoundHalfEven(face_.pixel_width * 15 / 2.0));
  const auto cy = static_cast<std::int32_t>(RoundHalfEven(face_.pixel_height * 15 / 2.0));
  const std::int64_t range = std::int64_t{max_} - min_;
  double a = start_pos_;
  if (range != 0) {
    const double along = SweepAngle * static_cast<double>(std::int64_t{glide_.shown} - min_);
    a = AsStoredDouble(start_pos_ - AsStoredDouble(along / static_cast<double>(range)));
  }
  if (!std::isfinite(a)) return std::nullopt;
  const auto ix = static_cast<std::int32_t>(RoundHalfEven(std::cos(a) * IndicatorRadius));
  const auto iy = static_cast<std::int32_t>(RoundHalfEven(std::sin(a) * IndicatorRadius));
  return Corner{cx + ix - IndicatorOffset, cy - iy - IndicatorOffset};
}

bool VolumeButtonVer01::Untouched(const Picture& face) const {
  const Surface& s = host_.surface();
  return last_.face == &face && s.Version() == last_.version &&
         s.ScaleVersion() == last_.scale_version && !s.Recording() && !s.HasUserScale();
}

const ListImage& VolumeButtonVer01::ShowFace() {
  const ListImage& face = FaceList().ListImages(1);
  host_picture_.Show(host_, face.Picture());
  return face;
}

void VolumeButtonVer01::PatchLastDot(const Picture& face, std::optional<Pixel> clear) {
  if (!last_.dot) return;
  const Pixel mask = PixelFromRgb(FaceMask);
  const Picture& dot = ilInd_.ListImages(1).Picture();
  const auto [col, row] = *last_.dot;
  patch_.width = dot.width;
  patch_.height = dot.height;
  patch_.pixels.assign(dot.pixels.size(), clear.value_or(mask));
  for (int y = 0; y < dot.height; ++y)
    for (int x = 0; x < dot.width; ++x) {
      if (col + x < 0 || row + y < 0 || col + x >= face.width || row + y >= face.height) continue;
      const Pixel p = face.At(col + x, row + y);
      if (p != mask) patch_.pixels[static_cast<std::size_t>(y) * dot.width + x] = p;
    }
  host_.hDC().DrawPicture(patch_, col * TwipsPerPixel, row * TwipsPerPixel, !clear, mask);
}

// A colour without a picture (outside 1 to 12) leaves the face without a dot.
void VolumeButtonVer01::DrawDot() {
  last_.dot.reset();
  last_.dot_on_face = true;
  if (ind_color_ < 1 || ind_color_ > ilInd_.Count()) return;
  const std::optional<Corner> at = DotCorner();
  if (!at) return;
  const ListImage& dot = ilInd_.ListImages(ind_color_);
  dot.Draw(host_.hDC(), at->x, at->y, kTransparent);
  const Surface& s = host_.surface();
  const int col = static_cast<int>(RoundHalfEven(s.ToPixelX(at->x)));
  const int row = static_cast<int>(RoundHalfEven(s.ToPixelY(at->y)));
  last_.dot = {col, row};
  const Picture& face = *host_picture_.Shown();
  const Picture& p = dot.Picture();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) == PixelFromRgb(DotMask)) continue;
      const bool on_face = col + x >= 0 && row + y >= 0 && col + x < face.width &&
                           row + y < face.height &&
                           face.At(col + x, row + y) != PixelFromRgb(FaceMask);
      if (!on_face) last_.dot_on_face = false;
    }
}

void VolumeButtonVer01::FinishRepaint() {
  DrawDot();
  host_.Refresh();
  last_.face = host_picture_.Shown();
  last_.version = host_.surface().Version();
  last_.scale_version = host_.surface().ScaleVersion();
}

void VolumeButtonVer01::Redraw() {
  const ListImage& face = ShowFace();
  if (Untouched(face.Picture())) {
    PatchLastDot(face.Picture(), std::nullopt);
    // A dot that lay partly off the face stays where the face does not cover it.
    if (!last_.dot_on_face) last_.clear.reset();
  } else {
    face.Draw(host_.hDC(), 0, 0, kTransparent);
    last_.clear.reset();
  }
  FinishRepaint();
}

void VolumeButtonVer01::ClearAndRedraw() {
  const ListImage& face = ShowFace();
  const Pixel back = host_.surface().Resolve(host_.BackColor());
  if (Untouched(face.Picture()) && last_.clear == back) {
    PatchLastDot(face.Picture(), back);
  } else {
    host_.Cls();
    face.Draw(host_.hDC(), 0, 0, kTransparent);
    last_.clear = back;
  }
  FinishRepaint();
}

// ---- The pointer --------------------------------------------------------------------

std::optional<std::int32_t> VolumeButtonVer01::TargetAt(CentreOffset offset) const {
  const std::optional<PointerDirection> direction = DirectionOf(offset);
  if (!direction) return std::nullopt;
  const double p = direction->Angle();
  // Clockwise from StartPos to the pointer.
  double h = p < start_pos_ ? AsStoredDouble(start_pos_ - p)
                            : AsStoredDouble(start_pos_ - AsStoredDouble(p - TwoApproxPi));
  if (h > GapSplitAngle) h = 0;
  if (h > SweepAngle) h = SweepAngle;
  // A StartPos from a property bag beyond 0..6.28318 (or not a number) could leave h
  // outside the sweep; it is held to it, so the target stays within the bounds.
  if (!(h >= 0)) h = 0;
  const double range = static_cast<double>(std::int64_t{max_} - min_);
  const double t = AsStoredDouble(AsStoredDouble(range * h) / SweepAngle) + min_;
  const double lo = std::min(min_, max_), hi = std::max(min_, max_);
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(t, lo, hi)));
}

// ---- Mouse --------------------------------------------------------------------------

// A taken press (the left button inside the grab circle while enabled) holds the knob,
// starts the glide and, for a blinking colour, the blinking. MouseDown is raised after
// the press test, then the move handling runs with the same arguments.
void VolumeButtonVer01::MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  if (enabled_ == VFalse) {
    host_.SetMousePointer(MousePointerDefault);
    return;
  }
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  const bool inside = offset && offset->InCircle(FaceRadius);
  if (button == kLeftButton && inside) {
    dragging_ = VTrue;
    glide_.Start();
    if (IsBlinking(ind_color_)) wink_.SetEnabled(true);
    host_.SetMousePointer(MousePointerCustom);
  } else {
    host_.SetMousePointer(MousePointerDefault);
  }
  host_.RaiseEvent(EventMouseDown, {EventArg::I2(button), EventArg::Bool(dragging_)});
  MouseMove(button, shift, x, y);
}

// While held, every move retargets by the pointer's angle, wherever the pointer is; a
// pointer beyond the 32-bit range of the squares lies outside the circle and sets no
// target. MouseMove is raised after the control has acted.
void VolumeButtonVer01::MouseMove(std::int16_t& button, std::int16_t& /*shift*/, float& x,
                                  float& y) {
  if (enabled_ == VFalse) {
    host_.SetMousePointer(MousePointerDefault);
    return;
  }
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  const bool inside = offset && offset->InCircle(FaceRadius);
  const bool held = dragging_ != VFalse;
  host_.SetMousePointer(inside || held ? MousePointerCustom : MousePointerDefault);
  if (held && offset) {
    if (const std::optional<std::int32_t> target = TargetAt(*offset)) glide_.Aim(*target);
  }
  VBool btn = ToVBool(inside);
  host_.RaiseEvent(EventMouseMove, {EventArg::I2(button), EventArg::Bool(btn)});
}

// Every left release raises MouseClick (telling whether the knob was held), ends the hold
// and stops the glide where it has got to; every release raises MouseUp and ends the
// blinking, which leaves the blinking member of the pair. The pointer's offsets are taken
// first, from the face as it was when the release came.
void VolumeButtonVer01::MouseUp(std::int16_t& button, std::int16_t& /*shift*/, float& x, float& y) {
  if (enabled_ == VFalse) {
    host_.SetMousePointer(MousePointerDefault);
    return;
  }
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  if (button == kLeftButton) {
    host_.RaiseEvent(EventMouseClick, {EventArg::Bool(dragging_)});
    dragging_ = VFalse;
    glide_.Stop();
    const bool inside = offset && offset->InCircle(FaceRadius);
    host_.SetMousePointer(inside ? MousePointerCustom : MousePointerDefault);
  }
  host_.RaiseEvent(EventMouseUp, {EventArg::I2(button), EventArg::Bool(dragging_)});
  if (wink_.Enabled()) {
    wink_.SetEnabled(false);
    const std::int64_t c = ind_color_;
    if (const auto blinking = Fits(IsBlinking(ind_color_) ? c : c + 1)) ind_color_ = *blinking;
    Redraw();
  }
}

}  // namespace qbx
