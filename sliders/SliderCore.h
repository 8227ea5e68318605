// What the sliders share: the pointer mapping, the thumb position, the
// family's base that holds the glide and runs its tick, and the base class of the four
// bar sliders that holds their common fields and runs the press, move and release. Each
// slider adds its own constants, interface and drawing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/FaceLayer.h"
#include "common/Glide.h"
#include "common/Host.h"
#include "common/ImageList.h"
#include "common/Numeric.h"
#include "common/PropertyBag.h"
#include "common/Types.h"

namespace qbx {

// The pointer mapping: round((pos - offset) * (max - min) / span + min), ties to even,
// then clamped as ClampTarget does. The arithmetic is 64-bit, and a target beyond the
// 32-bit range is clamped like any other, so a pointer far outside the control on a very
// wide range still maps to an end. span (twips) is positive.
std::int32_t MapPointer(double pos, double offset, double span, std::int32_t max, std::int32_t min);

// The thumb position: round(span * (shown - min) / (max - min)), ties to even, in twips.
// An empty range (max = min) gives 0, the thumb at the Min end. Held to +-2^30 twips,
// far beyond any edge, so that a value far outside the range cannot overflow.
inline std::int32_t ThumbPosition(double span, std::int32_t shown, std::int32_t min,
                                  std::int32_t max) {
  const std::int64_t range = std::int64_t{max} - std::int64_t{min};
  if (range == 0) return 0;
  const double x =
      RoundHalfEven(span * static_cast<double>(std::int64_t{shown} - std::int64_t{min}) /
                    static_cast<double>(range));
  constexpr double kFar = 1 << 30;
  return static_cast<std::int32_t>(std::clamp(x, -kFar, kFar));
}

// What every slider of the family holds and does alike, the four bar sliders and the
// wedge: the glide under tmDelay, the bounds, Enabled and Dragging, the events of their
// event interfaces and the glide tick. Each adds its setters, mouse handling and drawing.
class GlidingSlider : public Control {
 public:
  // Events of the slider's event interface.
  static constexpr int EventValueChange = 1;
  static constexpr int EventMouseDown = 2;
  static constexpr int EventMouseMove = 3;
  static constexpr int EventMouseUp = 4;

  // Interval of tmDelay, milliseconds.
  static constexpr std::int32_t GlideIntervalMs = 10;

  VBool Enabled() const { return enabled_; }
  void SetEnabled(VBool value) { enabled_ = value; }
  std::int32_t Value() const { return glide_.shown; }
  std::int32_t Max() const { return max_; }
  std::int32_t Min() const { return min_; }
  double Speed() const { return glide_.speed; }
  void SetSpeed(double value) { glide_.PutSpeed(value); }  // 0..100; no redraw

  // State that the interface does not show, for hosts and tests.
  bool Dragging() const { return dragging_ != VFalse; }
  std::int32_t TargetValue() const { return glide_.target; }
  const Timer& tmDelay() const { return glide_.timer(); }

 protected:
  explicit GlidingSlider(HostObject& host);

  // The whole repaint.
  virtual void Redraw() = 0;

  // Raises a mouse event with the host's own arguments, which its handler may change.
  void RaiseMouseEvent(int id, std::int16_t& button, std::int16_t& shift, float& x, float& y);

  Glide glide_;  // tmDelay, the shown value, TargetValue and Speed
  std::int32_t max_ = 0;
  std::int32_t min_ = 0;
  VBool dragging_ = VFalse;
  VBool enabled_ = VFalse;

 private:
  // tmDelay's tick: a step redraws and raises ValueChange; the end stops the timer,
  // redraws, sends the "Value" notice and raises ValueChange. ValueChange passes the
  // shown value itself.
  void GlideTick();
};

// The common fields and behaviour of the four bar sliders.
class SliderBase : public GlidingSlider {
 public:
  // Properties. Puts store the value; those that the slider draws redraw.
  void SetValue(std::int32_t value);  // sets the target and starts the glide
  void SetMax(std::int32_t value);
  void SetMin(std::int32_t value);
  OLE_COLOR BorderColor() const { return border_color_; }
  void SetBorderColor(OLE_COLOR value);
  OLE_COLOR BackColor() const { return back_color_; }
  void SetBackColor(OLE_COLOR value);
  std::int32_t Border() const { return border_; }
  void SetBorder(std::int32_t value);

  // Initialize runs the InitProperties handling, so the defaults stand before a saved
  // state is read.
  void Initialize() override { InitProperties(); }
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;

 protected:
  explicit SliderBase(HostObject& host);

  // The control's size in whole pixels: Width / 15 and Height / 15, rounded.
  struct PixelSize {
    std::int32_t a, b;  // pixels
  };
  PixelSize SizeInPixels() const { return {host_.WidthInPixels(), host_.HeightInPixels()}; }

  // The upward coordinates of the vertical sliders: x in twips from the left edge, y in
  // twips from the bottom edge up, 15 to the pixel, set when the control has a size (a
  // and b non-zero) and kept in force until the next call, for drawing and the mouse.
  void SetUpwardScale(PixelSize size);

  // Clears the face and draws its frame or groove with draw, or copies them as they were
  // last drawn for the same colours (extra: a design's own colour, such as the groove's),
  // Border and size.
  template <class DrawFixed>
  void DrawFixedPart(OLE_COLOR extra, DrawFixed draw) {
    const Surface& s = host_.surface();
    fixed_.Draw(host_,
                {s.Resolve(host_.BackColor()), static_cast<std::uint32_t>(border_),
                 s.Resolve(border_color_), s.Resolve(extra), s.Resolve(SysButtonShadow),
                 s.Resolve(Sys3DHighlight)},
                draw);
  }

  // The target for a pointer at (x, y), in the control's current coordinates.
  virtual std::int32_t PointerTarget(float x, float y) const = 0;

  // The shared defaults of a new slider (fields only).
  void InitCommonFields();

  // The keys that every slider reads and writes first, in this order: "Value", "Max",
  // "Min", "Speed", "BorderColor", "Border", "Enabled"; values are taken as found.
  void ReadCommonProperties(const PropertyBag& bag);
  void WriteCommonProperties(PropertyBag& bag) const;
  // "BkColor", the key of BackColor, which each design writes at its own place.
  void ReadBackColor(const PropertyBag& bag);
  void WriteBackColor(PropertyBag& bag) const;

  OLE_COLOR border_color_ = 0;
  OLE_COLOR back_color_ = 0;
  std::int32_t border_ = 0;
  FaceLayer fixed_;  // the frame or groove under the thumb, as last drawn
};

// The first design of the bar sliders (HorSliderVer01, VertSliderVer01): a framed bar as
// thick as its thumb, two thumb sizes (SliderSize) and a pressed picture (Downed). Each
// control gives its own lists, length, sizing, mapping and drawing.
class BarSlider : public SliderBase {
 public:
  // Downed: the pressed picture shows while dragging. The put stores; no redraw.
  VBool Downed() const { return downed_; }
  void SetDowned(VBool value) { downed_ = value; }
  // SliderSize: 0 the small thumb, any other value the big one. The put stores the value
  // unchanged, then runs the Resize handling.
  std::int32_t SliderSize() const { return slider_size_; }
  void SetSliderSize(std::int32_t value);

  // Restored: the keys of the first design in order, as found, then Redraw.
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;

 protected:
  // The two lists hold picture 1 normal and 2 pressed.
  BarSlider(HostObject& host, ImageList main, ImageList big);

  // The defaults of a new bar slider (fields only).
  void InitBarFields();
  // Picture 2 of ilBig (SliderSize non-zero) or ilMain while dragging with Downed, else 1.
  const ListImage& ThumbImage() const;

  VBool downed_ = VFalse;
  std::int32_t slider_size_ = 0;
  ImageList ilMain_;  // small thumb
  ImageList ilBig_;   // big thumb
};

// The second design (HorSliderVer02, VertSliderVer02): a fixed thickness of 15 pixels, a
// groove in SliderBackColor framed by Border, and one thumb picture whose window is left
// out through the mask colour so that the groove shows through it.
class GroovedSlider : public SliderBase {
 public:
  // SliderBackColor: the fill of the groove. The put stores, then Redraw.
  OLE_COLOR SliderBackColor() const { return slider_back_color_; }
  void SetSliderBackColor(OLE_COLOR value);

  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;

  // Mask colour of the thumb's list: magenta.
  static constexpr OLE_COLOR ThumbMask = 0xFF00FF;

 protected:
  // thumb: the bytes of the thumb picture's BMP file.
  GroovedSlider(HostObject& host, std::span<const std::uint8_t> thumb);

  // The defaults of a new grooved slider (fields only).
  void InitGroovedFields();
  // Picture 1 of ilMain, drawn transparent with its top-left corner at (x, y).
  void DrawThumb(double x, double y);

  OLE_COLOR slider_back_color_ = 0;
  ImageList ilMain_;
};

}  // namespace qbx
