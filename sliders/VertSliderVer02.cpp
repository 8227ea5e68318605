#include "sliders/VertSliderVer02.h"

#include "common/Assets.h"

namespace qbx {

VertSliderVer02::VertSliderVer02(HostObject& host)
    : GroovedSlider(host, RequireAsset("VertSliderVer02/ilMain1.bmp")) {
  // The pointer stays the default one until the first move chooses it.
  host_.SetOwnCursor(RequireAsset("VertSliderVer02/HandCursor.cur"));
}

std::span<const Accessor> VertSliderVer02::Accessors() {
  using C = VertSliderVer02;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::BorderColor, &C::SetBorderColor>(DispidBorderColor),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::SliderBackColor, &C::SetSliderBackColor>(DispidSliderBackColor),
      Property<C, &C::Border, &C::SetBorder>(DispidBorder),
  };
  return kAccessors;
}

void VertSliderVer02::InitProperties() {
  InitGroovedFields();
  host_.SetHeight(NewHeight);
  Resize();
}

void VertSliderVer02::Resize() {
  host_.SetWidth(FixedWidth);
  if (host_.Height() < MinHeight) host_.SetHeight(MinHeight);
  Redraw();
}

// The divisor is the height less 210 twips, not less the thumb's 195: the target is Min
// up to Y = 105 and Max from Y = Height - 105, and the thumb travels 15 twips further
// than the pointer.
std::int32_t VertSliderVer02::PointerTarget(float /*x*/, float y) const {
  return MapPointer(y, PointerOffset, host_.Height() - PointerSpan, max_, min_);
}

void VertSliderVer02::Redraw() {
  const PixelSize size = SizeInPixels();
  host_.SetBackColor(back_color_);
  SetUpwardScale(size);
  // The thumb's bottom edge, twips above the control's bottom edge.
  const std::int32_t y = ThumbPosition(host_.Height() - ThumbHeight, glide_.shown, min_, max_);
  DrawFixedPart(slider_back_color_, [&] { DrawGroove(size); });
  DrawThumb(0, y + ThumbHeight);  // the picture's top-left corner
  host_.Refresh();
}

// The groove in the upward coordinates, from (45, 105) to (W - 75, H - 90) twips: columns
// 3 to 10, rows b - 7 up to 6 counted from the top, the thumb's centre row at either end
// of its travel. Any Border but 0 to 3 draws no groove at all.
void VertSliderVer02::DrawGroove(PixelSize size) {
  const double w = host_.Width(), h = host_.Height();  // twips
  constexpr double kLeft = 45;                         // twips: column 3
  constexpr double kBottom = 105;                      // twips: row b - 7
  const double right = w - 75;                         // twips: column 10
  const double top = h - 90;                           // twips: row 6
  const auto inside = [&] {
    host_.FilledBox(kLeft + TwipsPerPixel, kBottom + TwipsPerPixel, w - 90, h - 105,
                    slider_back_color_);
  };
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    const double bevel_right = size.a * TwipsPerPixel - 75;  // twips
    const double bevel_top = size.b * TwipsPerPixel - 90;    // twips
    host_.Box(kLeft, kBottom, bevel_right, bevel_top, bottom_right);
    inside();
    host_.Line(kLeft, kBottom, kLeft, bevel_top, top_left);
    host_.Line(kLeft, bevel_top, size.a * TwipsPerPixel - 60, bevel_top, top_left);
  };
  switch (border_) {
    case abbNone:
      host_.FilledBox(kLeft, kBottom, right, top, slider_back_color_);
      break;
    case abbSingle:
      host_.Box(kLeft, kBottom, right, top, border_color_);
      inside();
      break;
    case abbLowered:
      bevel(SysButtonShadow, Sys3DHighlight);
      break;
    case abbRaised:
      bevel(Sys3DHighlight, SysButtonShadow);
      break;
    default:
      break;
  }
}

}  // namespace qbx
