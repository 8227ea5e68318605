#include "sliders/VolumeButtonVer02.h"

#include <algorithm>
#include <limits>

#include "common/Assets.h"

namespace qbx {

namespace {

// A thumb position this far beyond either end lies far outside any control, and its
// twip coordinates (15 twips a position) still fit comfortably in 32 bits.
constexpr std::int32_t kFarPositions = 1 << 20;

bool IsLayout(std::int32_t style) { return style >= vbsRight && style <= vbsMirrorDown; }
bool IsHorizontal(std::int32_t style) { return style >= vbsRight && style <= vbsMirrorLeft; }

// The layouts whose thumb position counts from the Max end: Max at the left or at the top.
bool CountsFromMaxEnd(std::int32_t style) { return style >= vbsLeft && style <= vbsMirrorTop; }

// One plain line of a ramp, end points in twips.
struct RampLine {
  int x1, y1, x2, y2;
  OLE_COLOR color;
};

// The three lines of each layout's ramp, drawn in this order: the flat side, the tall
// edge at the Max end, the slope. Edges that face down or right are in 3-D highlight,
// those that face up or left in button shadow, so the ramp looks sunk into the panel.
// A mirrored layout is not a pixel mirror of its plain twin: the slopes of styles 1 and
// 3 keep one pixel off the corner that the plain styles reach.
constexpr RampLine kRamps[8][3] = {
    // 0 vbsRight
    {{0, 255, 735, 255, Sys3DHighlight},
     {735, 255, 735, 45, Sys3DHighlight},
     {735, 45, 0, 240, SysButtonShadow}},
    // 1 vbsMirrorRight
    {{0, 45, 735, 45, SysButtonShadow},
     {735, 255, 735, 45, Sys3DHighlight},
     {0, 45, 735, 240, Sys3DHighlight}},
    // 2 vbsLeft
    {{0, 255, 735, 255, Sys3DHighlight},
     {0, 255, 0, 45, SysButtonShadow},
     {0, 45, 735, 240, SysButtonShadow}},
    // 3 vbsMirrorLeft
    {{0, 45, 735, 45, SysButtonShadow},
     {0, 255, 0, 45, SysButtonShadow},
     {735, 60, 0, 255, Sys3DHighlight}},
    // 4 vbsTop
    {{255, 0, 255, 735, Sys3DHighlight},
     {255, 0, 45, 0, SysButtonShadow},
     {45, 0, 240, 735, SysButtonShadow}},
    // 5 vbsMirrorTop
    {{45, 0, 45, 735, SysButtonShadow},
     {255, 0, 45, 0, SysButtonShadow},
     {60, 735, 255, 0, Sys3DHighlight}},
    // 6 vbsDown
    {{255, 0, 255, 735, Sys3DHighlight},
     {255, 735, 45, 735, Sys3DHighlight},
     {60, 735, 255, 0, SysButtonShadow}},
    // 7 vbsMirrorDown
    {{45, 0, 45, 735, SysButtonShadow},
     {255, 735, 45, 735, Sys3DHighlight},
     {45, 0, 240, 735, Sys3DHighlight}},
};

// The thumb box's inner face, inset one pixel (twips) from its outline.
constexpr int kInset = 15;

}  // namespace

VolumeButtonVer02::VolumeButtonVer02(HostObject& host) : GlidingSlider(host) {
  host_.SetOwnCursor(RequireAsset("VolumeButtonVer02/HandCursor.cur"));
  host_.SetMousePointer(MousePointerCustom);
}

std::span<const Accessor> VolumeButtonVer02::Accessors() {
  using C = VolumeButtonVer02;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Style, &C::SetStyle>(DispidStyle),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void VolumeButtonVer02::SetValue(std::int32_t value) {
  // Min is tested first here, so Max wins when Min > Max (the pointer clamps the other
  // way round).
  glide_.AimMinFirst(value, max_, min_);
}

void VolumeButtonVer02::SetMax(std::int32_t value) {
  glide_.PutPullingMax(max_, min_, value);
  Redraw();
}

void VolumeButtonVer02::SetMin(std::int32_t value) {
  glide_.PutPullingMin(min_, value);
  Redraw();
}

void VolumeButtonVer02::SetStyle(std::int32_t value) {
  style_ = value;
  Resize();
  Redraw();
}

// ---- Life cycle ---------------------------------------------------------------------

void VolumeButtonVer02::Initialize() {
  Resize();
  InitProperties();
}

void VolumeButtonVer02::InitProperties() {
  glide_.speed = 2;
  max_ = 100;
  min_ = 0;
  glide_.shown = 0;
  style_ = vbsRight;
  enabled_ = VTrue;
  Redraw();
}

void VolumeButtonVer02::ReadProperties(const PropertyBag& bag) {
  max_ = ReadI4(bag, "Max", 100);
  min_ = ReadI4(bag, "Min", 0);
  style_ = ReadI4(bag, "Style", vbsRight);
  glide_.speed = ReadR8(bag, "Speed", 2);
  enabled_ = ReadBool(bag, "Enabled", VTrue);
  Resize();
  Redraw();
}

void VolumeButtonVer02::WriteProperties(PropertyBag& bag) {
  // The value is not stored: a restored control starts at 0.
  WriteI4(bag, "Max", max_, 100);
  WriteI4(bag, "Min", min_, 0);
  WriteI4(bag, "Style", style_, vbsRight);
  WriteR8(bag, "Speed", glide_.speed, 2);
  WriteBool(bag, "Enabled", enabled_, VTrue);
}

void VolumeButtonVer02::Resize() {
  if (!IsLayout(style_)) return;
  if (IsHorizontal(style_)) {
    host_.SetHeight(Breadth);
    host_.SetWidth(Length);
  } else {
    host_.SetHeight(Length);
    host_.SetWidth(Breadth);
  }
}

// ---- Drawing ------------------------------------------------------------------------

std::int32_t VolumeButtonVer02::ThumbPositionOfValue() const {
  // An empty range has no value positions: the thumb stands at position 0.
  if (max_ == min_) return 0;
  // The value position: round((shown - min) * 40 / (max - min)), ties to even, in 64-bit
  // arithmetic; a value far outside the range is held far beyond the ramp's ends.
  const std::int32_t index = std::clamp(ThumbPosition(LastPosition, glide_.shown, min_, max_),
                                        -kFarPositions, kFarPositions);
  return CountsFromMaxEnd(style_) ? LastPosition - index : index;
}

void VolumeButtonVer02::Redraw() {
  // The position first, so that nothing of the face is cleared before it is known.
  const std::int32_t position = ThumbPositionOfValue();
  // The clear and the ramp, or a copy of them as last drawn for the same colours, layout
  // and size.
  const Surface& s = host_.surface();
  const bool layout = IsLayout(style_);
  FaceLayer::Inputs inputs{s.Resolve(host_.BackColor()), static_cast<std::uint32_t>(style_)};
  if (layout) {
    for (std::size_t i = 0; i < std::size(kRamps[style_]); ++i) {
      inputs[2 + i] = s.Resolve(kRamps[style_][i].color);
    }
  }
  ramp_.Draw(host_, inputs, [&] {
    if (layout) DrawRamp();
  });
  if (!layout) return;
  if (IsHorizontal(style_)) {
    DrawThumbHorizontal(position);
  } else {
    DrawThumbVertical(position);
  }
  // No Refresh: the window shows the new face at its next repaint.
}

void VolumeButtonVer02::DrawRamp() {
  for (const RampLine& l : kRamps[style_]) host_.Line(l.x1, l.y1, l.x2, l.y2, l.color);
}

void VolumeButtonVer02::DrawThumbHorizontal(std::int32_t position) {
  const std::int32_t a = PositionStep * position;  // twips: the leading edge
  host_.Box(a, 0, a + ThumbAlong, ThumbAcross, Sys3DHighlight);
  host_.FilledBox(a + kInset, kInset, a + ThumbAlong - kInset, ThumbAcross - kInset, SysButtonFace);
  // Right to left, so the last (undrawn) point is the box's bottom-left corner.
  host_.Line(a + ThumbAlong, ThumbAcross, a, ThumbAcross, SysButtonShadow);
  host_.Line(a + ThumbAlong, 0, a + ThumbAlong, ThumbAcross, SysButtonShadow);
}

void VolumeButtonVer02::DrawThumbVertical(std::int32_t position) {
  const std::int32_t a = PositionStep * position;  // twips: the leading edge
  host_.Box(0, a, ThumbAcross, a + ThumbAlong, Sys3DHighlight);
  host_.FilledBox(kInset, a + kInset, ThumbAcross - kInset, a + ThumbAlong - kInset, SysButtonFace);
  host_.Line(ThumbAcross, a, ThumbAcross, a + ThumbAlong, SysButtonShadow);
  // Left to right and one pixel past the box, so the last drawn pixel is its corner.
  host_.Line(kInset, a + ThumbAlong, ThumbAcross + kInset, a + ThumbAlong, SysButtonShadow);
}

// ---- Pointer ------------------------------------------------------------------------

void VolumeButtonVer02::PointToTarget(float x, float y) {
  // Along the ramp, the thumb's middle follows the pointer over 615 twips (with the size
  // that Resize sets). The layouts with Max at the left or the top measure from the
  // fixed far end at 750 twips.
  const double along_x = host_.Width() - ThumbAlong;   // twips
  const double along_y = host_.Height() - ThumbAlong;  // twips
  switch (style_) {
    case vbsRight:
    case vbsMirrorRight:
      glide_.target = MapPointer(x, ThumbCentre, along_x, max_, min_);
      return;
    case vbsLeft:
    case vbsMirrorLeft:
      glide_.target = MapPointer(Length - double{x} - ThumbTrailing, 0, along_x, max_, min_);
      return;
    case vbsTop:
    case vbsMirrorTop:
      glide_.target = MapPointer(Length - double{y} - ThumbTrailing, 0, along_y, max_, min_);
      return;
    case vbsDown:
    case vbsMirrorDown:
      glide_.target = MapPointer(y, ThumbCentre, along_y, max_, min_);
      return;
    default:
      // No layout, no mapping: the old target, clamped as a mapped one would be.
      glide_.target = ClampTarget(glide_.target, max_, min_);
      return;
  }
}

// ---- Mouse --------------------------------------------------------------------------

void VolumeButtonVer02::MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  if (enabled_ == VFalse) return;
  RaiseMouseEvent(EventMouseDown, button, shift, x, y);
  if (button != 1) return;
  dragging_ = VTrue;
  PointToTarget(x, y);
  // No redraw here: the first tick draws.
  glide_.Start();
}

void VolumeButtonVer02::MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  host_.SetMousePointer(enabled_ != VFalse ? MousePointerCustom : MousePointerDefault);
  if (enabled_ == VFalse) return;
  RaiseMouseEvent(EventMouseMove, button, shift, x, y);
  if (dragging_ == VFalse) return;
  // The button is not looked at: while dragging, every move retargets.
  PointToTarget(x, y);
  glide_.Start();
}

void VolumeButtonVer02::MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
  if (enabled_ == VFalse) return;
  RaiseMouseEvent(EventMouseUp, button, shift, x, y);
  if (button != 1) return;
  // The glide stops where it has got to; no redraw, no event, no notice.
  dragging_ = VFalse;
  glide_.Stop();
}

}  // namespace qbx
