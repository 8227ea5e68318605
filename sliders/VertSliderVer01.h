// VertSliderVer01: the vertical twin of HorSliderVer01, a flat bar of fixed width with a
// thumb picture, Min at the bottom end and Max at the top end. Every redraw sets the upward
// coordinates (y in twips from the bottom edge up), which stay in force for the mouse.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "sliders/SliderCore.h"

namespace qbx {

class VertSliderVer01 : public BarSlider {
 public:
  // DISPIDs of _VertSliderVer01, shared by each property's get and put.
  static constexpr std::int32_t DispidBorder = 0x68030000;
  static constexpr std::int32_t DispidBackColor = 0x68030001;
  static constexpr std::int32_t DispidBorderColor = 0x68030002;
  static constexpr std::int32_t DispidSpeed = 0x68030003;
  static constexpr std::int32_t DispidMin = 0x68030004;
  static constexpr std::int32_t DispidMax = 0x68030005;
  static constexpr std::int32_t DispidValue = 0x68030006;
  static constexpr std::int32_t DispidDowned = 0x68030007;
  static constexpr std::int32_t DispidSliderSize = 0x68030008;
  static constexpr std::int32_t DispidEnabled = 0x68030009;

  // Geometry, twips.
  static constexpr int ThumbHeight = 240;  // 16 pixels, both sizes
  static constexpr int SmallWidth = 150;   // 10 pixels
  static constexpr int BigWidth = 240;     // 16 pixels
  static constexpr int MinHeight = 480;    // 32 pixels
  static constexpr int NewHeight = 1500;   // 100 pixels

  // Mask colour of ilMain, the small thumbs: olive. ilBig's is magenta.
  static constexpr OLE_COLOR SmallThumbMask = 0x008080;
  static constexpr OLE_COLOR BigThumbMask = 0xFF00FF;

  explicit VertSliderVer01(HostObject& host);

  // The properties of _VertSliderVer01 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  void InitProperties() override;
  void Resize() override;

 protected:
  void Redraw() override;
  // Y in the upward coordinates.
  std::int32_t PointerTarget(float x, float y) const override;

 private:
  void DrawFrame(PixelSize size);
};

}  // namespace qbx
