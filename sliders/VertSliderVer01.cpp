#include "sliders/VertSliderVer01.h"

#include "common/Assets.h"

namespace qbx {

VertSliderVer01::VertSliderVer01(HostObject& host)
    : BarSlider(host,
                LoadImageList(SmallThumbMask,
                              {"VertSliderVer01/ilMain1.bmp", "VertSliderVer01/ilMain2.bmp"}),
                LoadImageList(BigThumbMask,
                              {"VertSliderVer01/ilBig1.bmp", "VertSliderVer01/ilBig2.bmp"})) {
  // The pointer stays the default one until the first move chooses it.
  host_.SetOwnCursor(RequireAsset("VertSliderVer01/HandCursor.cur"));
}

std::span<const Accessor> VertSliderVer01::Accessors() {
  using C = VertSliderVer01;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::Enabled, &C::SetEnabled>(DispidEnabled),
      Property<C, &C::SliderSize, &C::SetSliderSize>(DispidSliderSize),
      Property<C, &C::Downed, &C::SetDowned>(DispidDowned),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::BorderColor, &C::SetBorderColor>(DispidBorderColor),
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::Border, &C::SetBorder>(DispidBorder),
  };
  return kAccessors;
}

void VertSliderVer01::InitProperties() {
  InitBarFields();
  host_.SetHeight(NewHeight);
  Resize();
}

void VertSliderVer01::Resize() {
  host_.SetWidth(slider_size_ != 0 ? BigWidth : SmallWidth);
  if (host_.Height() < MinHeight) host_.SetHeight(MinHeight);
  Redraw();
}

std::int32_t VertSliderVer01::PointerTarget(float /*x*/, float y) const {
  return MapPointer(y, ThumbHeight / 2, host_.Height() - ThumbHeight, max_, min_);
}

void VertSliderVer01::Redraw() {
  const PixelSize size = SizeInPixels();
  const ListImage& thumb = ThumbImage();
  host_.SetBackColor(back_color_);
  SetUpwardScale(size);
  // The thumb's lower edge, twips above the bottom edge.
  const std::int32_t y = ThumbPosition(host_.Height() - ThumbHeight, glide_.shown, min_, max_);
  DrawFixedPart(0, [&] { DrawFrame(size); });
  // The picture's top-left corner lies a thumb's height above its lower edge.
  thumb.Draw(host_.hDC(), 0, y + ThumbHeight, 0);  // opaque
  host_.Refresh();
}

// The frame on the outermost ring of pixels, in the upward coordinates: y = 15 twips is
// the bottom row, b * 15 the top row. The boxes of the lowered and raised frames reach
// one row above the control, so their top side is not seen; the plain lines along the
// left column and the top row give those edges their colour.
void VertSliderVer01::DrawFrame(PixelSize size) {
  const double right = (size.a - 1) * TwipsPerPixel;  // twips: the last column
  const double top = size.b * TwipsPerPixel;          // twips: the top row
  const double above = (size.b + 1) * TwipsPerPixel;  // twips: the row above the control
  constexpr double kBottomRow = TwipsPerPixel;        // twips
  switch (border_) {
    case abbSingle:
      host_.Box(0, kBottomRow, right, top, border_color_);
      break;
    case abbLowered:
      host_.Box(0, kBottomRow, right, above, Sys3DHighlight);
      host_.Line(0, 0, 0, above, SysButtonShadow);
      host_.Line(0, top, right, top, SysButtonShadow);
      break;
    case abbRaised:
      host_.Box(0, kBottomRow, right, above, SysButtonShadow);
      host_.Line(0, 0, 0, above, Sys3DHighlight);
      host_.Line(0, top, right, top, Sys3DHighlight);
      break;
    default:
      break;
  }
}

}  // namespace qbx
