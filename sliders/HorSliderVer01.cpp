#include "sliders/HorSliderVer01.h"

#include "common/Assets.h"
#include "common/Numeric.h"

namespace qbx {

namespace {

constexpr OLE_COLOR kMaskMagenta = 0xFF00FF;

ImageList LoadList(const char* first, const char* second) {
  ImageList list(kMaskMagenta);
  list.AddBmp(RequireAsset(first));
  list.AddBmp(RequireAsset(second));
  return list;
}

}  // namespace

HorSliderVer01::HorSliderVer01(HostObject& host)
    : SliderBase(host),
      ilMain_(LoadList("HorSliderVer01/ilMain1.bmp", "HorSliderVer01/ilMain2.bmp")),
      ilBig_(LoadList("HorSliderVer01/ilBig1.bmp", "HorSliderVer01/ilBig2.bmp")) {
  host_.SetOwnCursor(RequireAsset("HorSliderVer01/HandCursor.cur"));
  host_.SetMousePointer(MousePointerCustom);
}

std::span<const Accessor> HorSliderVer01::Accessors() {
  using C = HorSliderVer01;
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

void HorSliderVer01::SetSliderSize(std::int32_t value) {
  slider_size_ = value;
  Resize();
}

void HorSliderVer01::Initialize() { InitProperties(); }

void HorSliderVer01::InitProperties() {
  InitCommonFields();
  downed_ = VTrue;
  slider_size_ = sssSmall;
  host_.SetWidth(NewWidth);
  Resize();
}

void HorSliderVer01::ReadProperties(const PropertyBag& bag) {
  shown_value_ = ReadI4(bag, "Value", 0);
  max_ = ReadI4(bag, "Max", 100);
  min_ = ReadI4(bag, "Min", 0);
  speed_ = ReadR8(bag, "Speed", 2);
  border_color_ = static_cast<OLE_COLOR>(ReadI4(bag, "BorderColor", 0));
  border_ = ReadI4(bag, "Border", abbLowered);
  enabled_ = ReadBool(bag, "Enabled", VTrue);
  downed_ = ReadBool(bag, "Downed", VTrue);
  back_color_ =
      static_cast<OLE_COLOR>(ReadI4(bag, "BkColor", static_cast<std::int32_t>(SysButtonFace)));
  slider_size_ = ReadI4(bag, "SSS", sssSmall);
  Redraw();
}

void HorSliderVer01::WriteProperties(PropertyBag& bag) {
  WriteI4(bag, "Value", shown_value_, 0);
  WriteI4(bag, "Max", max_, 100);
  WriteI4(bag, "Min", min_, 0);
  WriteR8(bag, "Speed", speed_, 2);
  WriteI4(bag, "BorderColor", static_cast<std::int32_t>(border_color_), 0);
  WriteI4(bag, "Border", border_, abbLowered);
  WriteBool(bag, "Enabled", enabled_, VTrue);
  WriteBool(bag, "Downed", downed_, VTrue);
  WriteI4(bag, "BkColor", static_cast<std::int32_t>(back_color_),
          static_cast<std::int32_t>(SysButtonFace));
  WriteI4(bag, "SSS", slider_size_, sssSmall);
}

void HorSliderVer01::Resize() {
  host_.SetHeight(slider_size_ != 0 ? BigHeight : SmallHeight);
  if (host_.Width() < MinWidth) host_.SetWidth(MinWidth);
  Redraw();
}

std::int32_t HorSliderVer01::PointerTarget(float x, float /*y*/) const {
  return MapPointer(x, ThumbWidth / 2, host_.Width() - ThumbWidth, max_, min_);
}

void HorSliderVer01::Redraw() {
  const std::int32_t a = RoundToInt32(host_.Width() / TwipsPerPixel);   // pixels
  const std::int32_t b = RoundToInt32(host_.Height() / TwipsPerPixel);  // pixels
  const int picture = (dragging_ != VFalse && downed_ != VFalse) ? 2 : 1;
  host_.SetBackColor(back_color_);
  const std::int32_t x = ThumbPosition(host_.Width() - ThumbWidth, shown_value_, min_, max_);
  host_.Cls();

  const double right = (a - 1) * TwipsPerPixel;   // twips: the last column
  const double bottom = (b - 1) * TwipsPerPixel;  // twips: the last row
  switch (border_) {
    case abbSingle:
      host_.Box(0, 0, host_.Width() - TwipsPerPixel, host_.Height() - TwipsPerPixel, border_color_);
      break;
    case abbLowered:
      host_.Box(0, 0, right, bottom, SysButtonShadow);
      host_.Line(right, 0, right, b * TwipsPerPixel, Sys3DHighlight);
      host_.Line(0, bottom, right, bottom, Sys3DHighlight);
      break;
    case abbRaised:
      host_.Box(0, 0, right, bottom, Sys3DHighlight);
      host_.Line(right, 0, right, b * TwipsPerPixel, SysButtonShadow);
      host_.Line(0, bottom, a * TwipsPerPixel, bottom, SysButtonShadow);
      break;
    default:
      break;
  }

  const ImageList& list = slider_size_ != 0 ? ilBig_ : ilMain_;
  list.ListImages(picture).Draw(host_.hDC(), x, 0, 0);
  host_.Refresh();
}

}  // namespace qbx
