#include "sliders/HorSliderVer02.h"

#include "common/Assets.h"

namespace qbx {

HorSliderVer02::HorSliderVer02(HostObject& host)
    : GroovedSlider(host, RequireAsset("HorSliderVer02/ilMain1.bmp")) {
  // The pointer stays the default one until the first move chooses it.
  host_.SetOwnCursor(RequireAsset("HorSliderVer02/HandCursor.cur"));
}

std::span<const Accessor> HorSliderVer02::Accessors() {
  using C = HorSliderVer02;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::BorderColor, &C::SetBorderColor>(DispidBorderColor),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::Border, &C::SetBorder>(DispidBorder),
      Property<C, &C::SliderBackColor, &C::SetSliderBackColor>(DispidSliderBackColor),
  };
  return kAccessors;
}

void HorSliderVer02::InitProperties() {
  InitGroovedFields();
  host_.SetWidth(NewWidth);
  Resize();
}

void HorSliderVer02::Resize() {
  host_.SetHeight(FixedHeight);
  if (host_.Width() < MinWidth) host_.SetWidth(MinWidth);
  Redraw();
}

// The divisor is the width less the thumb's, the offset 7 pixels rather than half a thumb:
// the target is Min up to X = 105 and Max from X = Width - 90.
std::int32_t HorSliderVer02::PointerTarget(float x, float /*y*/) const {
  return MapPointer(x, PointerOffset, host_.Width() - ThumbWidth, max_, min_);
}

void HorSliderVer02::Redraw() {
  const PixelSize size = SizeInPixels();
  host_.SetBackColor(back_color_);
  const std::int32_t x = ThumbPosition(host_.Width() - ThumbWidth, glide_.shown, min_, max_);
  DrawFixedPart(slider_back_color_, [&] { DrawGroove(size); });
  DrawThumb(x, 0);
  host_.Refresh();
}

// The groove from (90, 60) to (r, g) twips: columns 6 to a - 7, rows 4 to 11, the thumb's
// centre column at either end of its travel. Any Border but 0 to 3 draws no groove at all.
void HorSliderVer02::DrawGroove(PixelSize size) {
  constexpr double kLeft = 90;                         // twips: column 6
  constexpr double kTop = 60;                          // twips: row 4
  const double r = (size.a - 1) * TwipsPerPixel - 90;  // twips: column a - 7
  const double g = (size.b - 1) * TwipsPerPixel - 45;  // twips: row b - 4
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    host_.FilledBox(kLeft, kTop, r, g, slider_back_color_);
    host_.Box(kLeft, kTop, r, g, top_left);
    host_.Line(r, kTop, r, g + TwipsPerPixel, bottom_right);
    host_.Line(kLeft, g, r, g, bottom_right);
  };
  switch (border_) {
    case abbNone:
      host_.FilledBox(kLeft, kTop, r, g, slider_back_color_);
      break;
    case abbSingle:
      host_.FilledBox(kLeft, kTop, r, g, slider_back_color_);
      host_.Box(kLeft, kTop, r, g, border_color_);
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
