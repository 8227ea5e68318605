/*
 * Draws a framed bar with a thumb and turns the pointer's x into a target value, while the base
 * classes run the mouse, the glide and the stored fields. They call back into Redraw and
 * PointerTarget, which share one travel, the width less the thumb's, so that a drawn thumb and a
 * pointer at its centre agree on the value. Resize settles the size before it repaints.
 */
#include "sliders/HorSliderVer01.h"

#include "common/Assets.h"
#include "common/Numeric.h"

namespace qbx {

namespace {

// Mask colour of both thumb lists: magenta. The pictures hold none of it.
constexpr OLE_COLOR kMaskMagenta = 0xFF00FF;

}  // namespace

HorSliderVer01::HorSliderVer01(HostObject& host)
    : BarSlider(
          host,
          LoadImageList(kMaskMagenta, {"HorSliderVer01/ilMain1.bmp", "HorSliderVer01/ilMain2.bmp"}),
          LoadImageList(kMaskMagenta, {"HorSliderVer01/ilBig1.bmp", "HorSliderVer01/ilBig2.bmp"})) {
  host_.SetOwnCursor(RequireAsset("HorSliderVer01/HandCursor.cur"));
  host_.SetMousePointer(MousePointerCustom);
}

std::span<const Accessor> HorSliderVer01::Accessors() {
  using C = HorSliderVer01;
  // Static, so the returned span stays valid after the call.
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::BorderColor, &C::SetBorderColor>(DispidBorderColor),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::SliderSize, &C::SetSliderSize>(DispidSliderSize),
      Property<C, &C::Border, &C::SetBorder>(DispidBorder),
      PutOnly<C, &C::SetDowned>(DispidDowned),
  };
  return kAccessors;
}

void HorSliderVer01::InitProperties() {
  // Fields come first: Resize takes the height from slider_size_, and its Redraw needs the
  // colours, border and bounds.
  InitBarFields();
  host_.SetWidth(NewWidth);
  Resize();
}

void HorSliderVer01::Resize() {
  host_.SetHeight(slider_size_ != 0 ? BigHeight : SmallHeight);
  // The minimum leaves a travel of 480 - 240 = 240 twips, which keeps the span given to MapPointer
  // positive.
  if (host_.Width() < MinWidth) host_.SetWidth(MinWidth);
  Redraw();
}

std::int32_t HorSliderVer01::PointerTarget(float x, float /*y*/) const {
  // At a width of 1500 and bounds 0 to 100, x = 750 gives (750 - 120) * 100 / 1260 = 50.
  return MapPointer(x, ThumbWidth / 2, host_.Width() - ThumbWidth, max_, min_);
}

void HorSliderVer01::Redraw() {
  const PixelSize size = SizeInPixels();
  const ListImage& thumb = ThumbImage();
  host_.SetBackColor(back_color_);
  const std::int32_t x = ThumbPosition(host_.Width() - ThumbWidth, glide_.shown, min_, max_);
  // The order matters: the frame needs a cleared face, and the opaque thumb then covers the frame
  // where they overlap.
  host_.Cls();
  DrawFrame(size);
  thumb.Draw(host_.hDC(), x, 0, 0);  // opaque
  host_.Refresh();
}

// The frame on the outermost ring of pixels, in twips.
void HorSliderVer01::DrawFrame(PixelSize size) {
  const double right = (size.a - 1) * TwipsPerPixel;   // twips: the last column
  const double bottom = (size.b - 1) * TwipsPerPixel;  // twips: the last row
  switch (border_) {
    case abbSingle:
      host_.Box(0, 0, host_.Width() - TwipsPerPixel, host_.Height() - TwipsPerPixel, border_color_);
      break;
    case abbLowered:
      host_.Box(0, 0, right, bottom, SysButtonShadow);
      // Repaints the right side of the box, then the bottom, so both must follow Box.
      host_.Line(right, 0, right, size.b * TwipsPerPixel, Sys3DHighlight);
      host_.Line(0, bottom, right, bottom, Sys3DHighlight);
      break;
    case abbRaised:
      host_.Box(0, 0, right, bottom, Sys3DHighlight);
      host_.Line(right, 0, right, size.b * TwipsPerPixel, SysButtonShadow);
      host_.Line(0, bottom, size.a * TwipsPerPixel, bottom, SysButtonShadow);
      break;
    default:
      break;
  }
}

}  // namespace qbx
