#include "indicators/AmpBar.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"
#include "common/Procedures.h"
#include "common/PropertyBag.h"

namespace qbx {

namespace {

constexpr std::int64_t kTwips = TwipsPerPixel;

// Levels are held to this far beyond either end, where every level draws alike (no
// length exceeds the host's largest size), and so fit in 32 bits.
constexpr std::int64_t kFarLevel = std::int64_t{1} << 30;
// A level below every position: nothing is lit.
constexpr std::int64_t kNothingLit = -kFarLevel;

// A face of more pixels than this is drawn in full on every redraw: keeping two copies
// of it would cost more memory than its redraws would save time.
constexpr std::int64_t kLayerPixels = std::int64_t{1} << 18;

std::int64_t SignOf(std::int64_t v) { return (v > 0) - (v < 0); }

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The parts of a colour composed again, each held to 0..255.
OLE_COLOR Composed(const ColorParts& p) { return JoinColor(p.Red, p.Green, p.Blue); }

// The colour at position i of a fade that runs from `from` at position anchor to `to`
// at anchor + length: each part from + (i - anchor) * (to - from) / length. A fade of no
// length shows its end colour.
OLE_COLOR FadeColor(const ColorParts& from, const ColorParts& to, std::int64_t anchor,
                    std::int64_t length, std::int64_t i) {
  if (length == 0) return Composed(to);
  const double steps = static_cast<double>(i - anchor);
  const auto part = [&](std::int32_t a, std::int32_t b) {
    const double slope = AsStoredDouble(static_cast<double>(std::int64_t{b} - a) / length);
    return ColorPart(AsStoredDouble(a + AsStoredDouble(steps * slope)));
  };
  return JoinColor(part(from.Red, to.Red), part(from.Green, to.Green), part(from.Blue, to.Blue));
}

}  // namespace

// What one repaint derives from the fields: the size, the length L along the fill, the
// offset b of the first cell or line, the pitch and the level, all in pixels.
struct AmpBar::Bar {
  bool vertical;
  std::int64_t width, height;  // W and H
  std::int64_t length;         // L: W, or H when vertical
  std::int64_t offset;         // b: the sign of Border
  std::int64_t pitch;          // TickWidth + TickInterval
  std::int64_t level;          // positions lit: 0 at Min, L at Max
};

AmpBar::AmpBar(HostObject& host) : LevelIndicator(host, GlideIntervalMs) {
  host_.SetDesignSize(DesignWidth, DesignHeight);
}

std::span<const Accessor> AmpBar::Accessors() {
  using C = AmpBar;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::PickWidth, &C::SetPickWidth>(DispidPickWidth),
      Property<C, &C::BorderColor, &C::SetBorderColor>(DispidBorderColor),
      Property<C, &C::TickColor, &C::SetTickColor>(DispidTickColor),
      Property<C, &C::TickBackColor, &C::SetTickBackColor>(DispidTickBackColor),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::TickWidth, &C::SetTickWidth>(DispidTickWidth),
      Property<C, &C::TickInterval, &C::SetTickInterval>(DispidTickInterval),
      Property<C, &C::PickColor, &C::SetPickColor>(DispidPickColor),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Border, &C::SetBorder>(DispidBorder),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::Orientation, &C::SetOrientation>(DispidOrientation),
      Property<C, &C::Style, &C::SetStyle>(DispidStyle),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void AmpBar::SetPickWidth(std::int32_t value) {
  pick_width_ = value;
  Redraw();
}

void AmpBar::SetBorderColor(OLE_COLOR value) {
  border_color_ = value;
  Redraw();
}

void AmpBar::SetTickBackColor(OLE_COLOR value) {
  tick_back_color_ = value;
  Redraw();
}

void AmpBar::SetBackColor(OLE_COLOR value) {
  back_color_ = value;
  Redraw();
}

void AmpBar::SetTickWidth(std::int32_t value) {
  tick_width_ = value <= 0 ? 1 : value;
  Resize();
}

void AmpBar::SetTickInterval(std::int32_t value) {
  tick_interval_ = value < 0 ? 0 : value;
  Resize();
}

void AmpBar::SetBorder(std::int32_t value) {
  border_ = value;
  Resize();
}

void AmpBar::SetOrientation(std::int32_t value) {
  orientation_ = value;
  Redraw();
}

void AmpBar::SetStyle(std::int32_t value) {
  style_ = value;
  Redraw();
}

// ---- Life cycle ---------------------------------------------------------------------

void AmpBar::InitProperties() {
  max_ = 100;
  glide_.shown = 100;
  glide_.speed = 2.0;
  style_ = absStandart;
  orientation_ = aboHorisontal;
  pixel_width_ = 170;
  pixel_height_ = 20;
  min_ = 0;
  pick_width_ = 25;
  pick_color_ = 0xFF;
  tick_color_ = 0xFFFF00;
  back_color_ = 0;
  border_ = abbNone;
  tick_width_ = 2;
  tick_interval_ = 1;
  tick_back_color_ = SysButtonShadow;
  // 170 pixels cut to whole cells of three pixels, whatever the cells: 168.
  pixel_width_ = 170 / 3 * (tick_interval_ + tick_width_);
  // No redraw: the host's first Resize (or a setter that redraws) draws the new control.
}

void AmpBar::ReadProperties(const PropertyBag& bag) {
  const auto color = [&](const char* key, OLE_COLOR def) {
    return static_cast<OLE_COLOR>(ReadI4(bag, key, static_cast<std::int32_t>(def)));
  };
  glide_.shown = ReadI4(bag, "varVal", 100);
  tick_color_ = color("varTickColor", 0xFFFF00);
  border_color_ = color("varBorderColor", 0);
  border_ = ReadI4(bag, "varBorder", abbNone);
  back_color_ = color("varBkColor", 0);
  pick_color_ = color("varPickColor", 0xFF);
  tick_back_color_ = color("varBkTickColor", SysButtonShadow);
  // Taken as found, but for a negative cell length or gap: with either, each snap to
  // whole cells would come out shorter than the length it starts from, so the control
  // would shrink at every Resize. Those take the replacements of the puts.
  tick_width_ = ReadI4(bag, "varTickW", 2);
  if (tick_width_ < 0) tick_width_ = 1;
  tick_interval_ = ReadI4(bag, "varTickInterval", 1);
  if (tick_interval_ < 0) tick_interval_ = 0;
  max_ = ReadI4(bag, "varMax", 100);
  min_ = ReadI4(bag, "varMin", 0);
  pick_width_ = ReadI4(bag, "varPickW", 25);
  style_ = ReadI4(bag, "varStyle", absStandart);
  glide_.speed = ReadR8(bag, "varSpeed", 2);
  orientation_ = ReadI4(bag, "varOri", aboHorisontal);
  // The size from the host's as Resize computes it, so that the redraw keeps the size
  // that the container restores rather than sizing the control to nothing.
  ComputeSize();
  Redraw();
}

void AmpBar::WriteProperties(PropertyBag& bag) {
  const auto color = [&](const char* key, OLE_COLOR value, OLE_COLOR def) {
    WriteI4(bag, key, static_cast<std::int32_t>(value), static_cast<std::int32_t>(def));
  };
  WriteI4(bag, "varVal", glide_.shown, 100);
  color("varTickColor", tick_color_, 0xFFFF00);
  color("varBorderColor", border_color_, 0);
  WriteI4(bag, "varBorder", border_, abbNone);
  color("varBkColor", back_color_, 0);
  color("varPickColor", pick_color_, 0xFF);
  color("varBkTickColor", tick_back_color_, SysButtonShadow);
  WriteI4(bag, "varTickW", tick_width_, 2);
  WriteI4(bag, "varTickInterval", tick_interval_, 1);
  WriteI4(bag, "varMax", max_, 100);
  WriteI4(bag, "varMin", min_, 0);
  WriteI4(bag, "varPickW", pick_width_, 25);
  WriteI4(bag, "varStyle", style_, absStandart);
  WriteR8(bag, "varSpeed", glide_.speed, 2);
  WriteI4(bag, "varOri", orientation_, aboHorisontal);
}

void AmpBar::Resize() {
  ComputeSize();
  Redraw();
}

// ---- Size -----------------------------------------------------------------------------

void AmpBar::ComputeSize() {
  std::int64_t width = host_.WidthInPixels(), height = host_.HeightInPixels();
  if (style_ == absStandart) {
    if (orientation_ == aboHorisontal) {
      width = SnapLength(width);
    } else {
      height = SnapLength(height);
    }
  }
  // The host takes no size beyond these, so a snap beyond them settles there.
  pixel_width_ =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, HostObject::MaxPixels));
  pixel_height_ =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(height, 0, HostObject::MaxPixels));
}

// The length of pixels cut to whole cells: the inner length (a pixel of border off each
// end when Border is not 0) cut to whole pitches, one more cell without its gap when
// TickInterval > 0, and the border again. The result snaps to itself, so the Resize that
// applying it raises changes nothing more. Without a pitch of at least 1 there are no
// cells to snap to, and the length stays.
std::int64_t AmpBar::SnapLength(std::int64_t pixels) const {
  const std::int64_t pitch = std::int64_t{tick_width_} + tick_interval_;
  if (pitch < 1) return pixels;
  const std::int64_t border = SignOf(border_);
  const std::int64_t cells = FloorDiv(pixels - 2 * border, pitch);
  return cells * pitch + SignOf(tick_interval_) * tick_width_ + 2 * border;
}

// ---- Drawing ------------------------------------------------------------------------

void AmpBar::Redraw() {
  if (orientation_ != aboHorisontal) {
    DrawVertical();
  } else {
    DrawHorizontal();
  }
}

void AmpBar::Repaint(bool vertical) {
  // The size first, both sides at once: where it changes, the host runs Resize (and its
  // redraw) inside, and this repaint then goes on with the size that Resize left. Were
  // the sides set one after the other, the Resize that the first raised would take the
  // other side as it was, and undo the size that the fields ask for.
  host_.SetSize(static_cast<float>(pixel_width_ * kTwips),
                static_cast<float>(pixel_height_ * kTwips));
  const Bar bar = Measure(vertical);
  if (UsesLayers(bar)) {
    host_.SetBackColor(back_color_);
    SetScale(bar);
    const FaceLayer::Inputs inputs = LayerInputs(bar);
    if (!unlit_.Holds(host_, inputs) || !lit_.Holds(host_, inputs)) KeepLayers(bar, inputs);
    PutBackLayers(bar, inputs);
  } else {
    host_.Cls();
    host_.SetBackColor(back_color_);
    SetScale(bar);
    DrawFace(bar, bar.level);
  }
  host_.Refresh();
}

AmpBar::Bar AmpBar::Measure(bool vertical) const {
  Bar bar{vertical,
          pixel_width_,
          pixel_height_,
          vertical ? pixel_height_ : pixel_width_,
          SignOf(border_),
          std::int64_t{tick_width_} + tick_interval_,
          0};
  // ((ShownValue - Min) * L) / (Max - Min), rounded half to even; an empty range lights
  // nothing, not even what a level of 0 lights (the line at b, a cell below b).
  const std::int64_t range = std::int64_t{max_} - min_;
  if (range == 0) {
    bar.level = kNothingLit;
  } else {
    const double lit =
        static_cast<double>((std::int64_t{glide_.shown} - min_) * bar.length) / range;
    const double far = static_cast<double>(kFarLevel);
    bar.level = static_cast<std::int64_t>(std::clamp(RoundHalfEven(lit), -far, far));
  }
  return bar;
}

// Horizontally x grows to the right and y downward; vertically y grows upward, y = 15 the
// bottom row. Without a width or a height no scale is set: the one in force stays.
void AmpBar::SetScale(const Bar& bar) {
  if (bar.width == 0 || bar.height == 0) return;
  const double w = static_cast<double>(bar.width * kTwips);
  const double h = static_cast<double>(bar.height * kTwips);
  if (bar.vertical) {
    host_.Scale(0, h, w, 0);
  } else {
    host_.Scale(0, 0, w, h);
  }
}

void AmpBar::DrawFace(const Bar& bar, std::int64_t level) {
  if (style_ == absStandart) {
    DrawCells(bar, level);
  } else {
    DrawLines(bar, level);
  }
  DrawBorder(bar);
}

// The cell starts are b + k * pitch. Unlit cells from b to L, lit ones from b up to the
// last that starts below the level, and those of them from the peak zone's start pk
// again in PickColor: pk is the last cell start at or below b + (100 - PickWidth) * L /
// 100. Horizontally the peak cells need a PickWidth of at least 1; vertically any
// PickWidth but 0 draws them. Cells need a length and a pitch of at least one pixel.
void AmpBar::DrawCells(const Bar& bar, std::int64_t level) {
  if (tick_width_ < 1 || bar.pitch < 1) return;
  DrawCellRun(bar, bar.offset, bar.length, tick_back_color_);
  DrawCellRun(bar, bar.offset, level - 1, tick_color_);
  const bool peak = bar.vertical ? pick_width_ != 0 : pick_width_ >= 1;
  if (!peak) return;
  const double share =
      AsStoredDouble(static_cast<double>((100 - std::int64_t{pick_width_}) * bar.length) / 100);
  const double cells = std::floor(AsStoredDouble(share / static_cast<double>(bar.pitch)));
  const double far = static_cast<double>(bar.length + 1);  // pitches: beyond any position
  const std::int64_t pk =
      bar.offset + bar.pitch * static_cast<std::int64_t>(std::clamp(cells, -far, far));
  DrawCellRun(bar, pk, level - 1, pick_color_);
}

// The cells that start at first, first + pitch, ... up to last, in color; those that lie
// wholly outside the control are left out.
void AmpBar::DrawCellRun(const Bar& bar, std::int64_t first, std::int64_t last, OLE_COLOR color) {
  last = std::min(last, bar.length - 1);
  const std::int64_t lowest = 1 - std::int64_t{tick_width_};  // still covers position 0
  if (first < lowest) first += bar.pitch * -FloorDiv(first - lowest, bar.pitch);
  for (std::int64_t p = first; p <= last; p += bar.pitch) {
    // A cell covers positions p to p + TickWidth - 1 across the whole bar.
    const double near = static_cast<double>(p * kTwips);
    const double far = static_cast<double>((p + tick_width_ - 1) * kTwips);
    if (bar.vertical) {
      host_.FilledBox(0, near + kTwips, static_cast<double>(bar.width * kTwips), far + kTwips,
                      color);
    } else {
      host_.FilledBox(near, 0, far, static_cast<double>(bar.height * kTwips), color);
    }
  }
}

// One line across the bar at every position from b to the level: in TickColor with a
// fade toward PickColor from s = floor((100 - 2 PickWidth) L / 100) + b that would reach
// PickColor at L (PickWidth 1 to 50), or in PickColor with a fade from TickColor at
// position 0 to PickColor at g = floor((100 - PickWidth) 2 L / 100) + b (PickWidth 51 to
// 99). The faded lines are drawn flat first. The colours are composed from the parts of
// TickColor and PickColor.
void AmpBar::DrawLines(const Bar& bar, std::int64_t level) {
  const ColorParts tick = SplitColor(static_cast<std::int32_t>(tick_color_));
  const ColorParts pick = SplitColor(static_cast<std::int32_t>(pick_color_));
  const auto run = [&](std::int64_t first, std::int64_t last, auto color_at) {
    last = std::min(last, bar.length);
    const double across = static_cast<double>((bar.vertical ? bar.width : bar.height) * kTwips);
    for (std::int64_t i = first; i <= last; ++i) {
      // Horizontally the line at i covers column i; vertically the row at position i - 1.
      const double at = static_cast<double>(i * kTwips);
      if (bar.vertical) {
        host_.Line(0, at, across, at, color_at(i));
      } else {
        host_.Line(at, 0, at, across, color_at(i));
      }
    }
  };
  const std::int64_t b = bar.offset, length = bar.length;
  if (pick_width_ <= 50) {
    const OLE_COLOR flat = Composed(tick);
    run(b, level, [flat](std::int64_t) { return flat; });
    if (pick_width_ < 1) return;
    const std::int64_t s =
        static_cast<std::int64_t>(
            std::floor(static_cast<double>((100 - 2 * std::int64_t{pick_width_}) * length) / 100)) +
        b;
    run(s, level, [&](std::int64_t i) { return FadeColor(tick, pick, s, length - s, i); });
    return;
  }
  const OLE_COLOR flat = Composed(pick);
  run(b, level, [flat](std::int64_t) { return flat; });
  if (pick_width_ > 99) return;
  const std::int64_t g =
      static_cast<std::int64_t>(
          std::floor(static_cast<double>((100 - std::int64_t{pick_width_}) * 2 * length) / 100)) +
      b;
  // g lies within a pixel of the length, and the level within kFarLevel: both 32-bit.
  const std::int32_t last = MinOf(static_cast<std::int32_t>(g), static_cast<std::int32_t>(level));
  run(b, last, [&](std::int64_t i) { return FadeColor(tick, pick, 0, g, i); });
}

// The frame on the outermost ring of pixels, over the fill: abbSingle in BorderColor;
// abbLowered the top and left edges in button shadow, the bottom and right edges in 3-D
// highlight; abbRaised the reverse. Vertically the box's upper edge lies above the
// control and the top row comes from the last line. Any other Border draws nothing.
void AmpBar::DrawBorder(const Bar& bar) {
  const double right = static_cast<double>((bar.width - 1) * kTwips);
  const double h = static_cast<double>(bar.height * kTwips);
  OLE_COLOR first = SysButtonShadow, second = Sys3DHighlight;
  switch (border_) {
    case abbSingle:
      if (bar.vertical) {
        host_.Box(0, kTwips, right, h, border_color_);
      } else {
        host_.Box(0, 0, right, h - kTwips, border_color_);
      }
      return;
    case abbRaised:
      std::swap(first, second);
      break;
    case abbLowered:
      break;
    default:
      return;
  }
  if (bar.vertical) {
    host_.Box(0, kTwips, right, h + kTwips, second);
    host_.Line(0, 0, 0, h + kTwips, first);
    host_.Line(0, h, right, h, first);
  } else {
    host_.Box(0, 0, right, h - kTwips, first);
    host_.Line(right, 0, right, h, second);
    host_.Line(0, h - kTwips, right, h - kTwips, second);
  }
}

// ---- The kept faces -----------------------------------------------------------------

bool AmpBar::UsesLayers(const Bar& bar) const {
  return !host_.surface().Recording() && bar.width > 0 && bar.height > 0 &&
         bar.width * bar.height <= kLayerPixels;
}

// What the two faces depend on besides the surface's size and scale: every colour as it
// resolves now (and the two that the fade splits as they are), the style, the
// orientation, the border, the cells and the peak zone.
FaceLayer::Inputs AmpBar::LayerInputs(const Bar& bar) const {
  const Surface& s = host_.surface();
  return {s.Resolve(back_color_),
          s.Resolve(tick_back_color_),
          s.Resolve(tick_color_),
          s.Resolve(pick_color_),
          s.Resolve(border_color_),
          s.Resolve(SysButtonShadow),
          s.Resolve(Sys3DHighlight),
          tick_color_,
          pick_color_,
          static_cast<std::uint32_t>(style_ != absStandart),
          static_cast<std::uint32_t>(bar.vertical),
          static_cast<std::uint32_t>(border_),
          static_cast<std::uint32_t>(tick_width_),
          static_cast<std::uint32_t>(tick_interval_),
          static_cast<std::uint32_t>(pick_width_)};
}

void AmpBar::KeepLayers(const Bar& bar, const FaceLayer::Inputs& inputs) {
  host_.Cls();
  DrawFace(bar, kNothingLit);
  unlit_.Keep(host_, inputs);
  host_.Cls();
  DrawFace(bar, bar.length);  // every position lit
  lit_.Keep(host_, inputs);
}

// The positions up to LitEnd from the lit face, the rest from the unlit one: along the
// columns from the left edge, or along the rows from the bottom edge.
void AmpBar::PutBackLayers(const Bar& bar, const FaceLayer::Inputs& inputs) {
  const int w = static_cast<int>(bar.width), h = static_cast<int>(bar.height);
  const int lit = static_cast<int>(LitEnd(bar) + 1);  // positions
  if (bar.vertical) {
    unlit_.RestorePart(host_, inputs, 0, 0, w, h - lit);
    lit_.RestorePart(host_, inputs, 0, h - lit, w, h);
  } else {
    lit_.RestorePart(host_, inputs, 0, 0, lit, h);
    unlit_.RestorePart(host_, inputs, lit, 0, w, h);
  }
}

// Every lit cell or line at or below this position is in the lit face, and no position
// above it is lit. Cells: the end of the last cell that starts below the level (on the
// grid of cell starts, from b or from a peak zone that starts below b). Lines: the
// position of the line at the level.
std::int64_t AmpBar::LitEnd(const Bar& bar) const {
  std::int64_t end = -1;
  if (style_ == absStandart) {
    if (tick_width_ >= 1 && bar.pitch >= 1) {
      const std::int64_t last = std::min(bar.level - 1, bar.length - 1);
      const std::int64_t start = bar.offset + bar.pitch * FloorDiv(last - bar.offset, bar.pitch);
      end = start + tick_width_ - 1;
    }
  } else {
    end = bar.vertical ? bar.level - 1 : bar.level;
  }
  return std::clamp<std::int64_t>(end, -1, bar.length - 1);
}

}  // namespace qbx
