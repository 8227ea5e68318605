// VertSliderVer02: the vertical twin of HorSliderVer02. A control of fixed width 225
// twips (15 pixels) with a groove in SliderBackColor running up and down and a framed
// 15 x 13-pixel thumb with a window; Min at the bottom, Max at the top. Every redraw sets
// the upward coordinates (y in twips from the bottom edge up), which stay in force for
// the mouse.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "sliders/SliderCore.h"

namespace qbx {

class VertSliderVer02 : public GroovedSlider {
 public:
  // DISPIDs of _VertSliderVer02, shared by each property's get and put. Border and
  // SliderBackColor have each other's DISPID in _HorSliderVer02.
  static constexpr std::int32_t DispidBorder = 0x68030000;
  static constexpr std::int32_t DispidSliderBackColor = 0x68030001;
  static constexpr std::int32_t DispidBackColor = 0x68030002;
  static constexpr std::int32_t DispidBorderColor = 0x68030003;
  static constexpr std::int32_t DispidSpeed = 0x68030004;
  static constexpr std::int32_t DispidMin = 0x68030005;
  static constexpr std::int32_t DispidMax = 0x68030006;
  static constexpr std::int32_t DispidValue = 0x68030007;
  static constexpr std::int32_t DispidEnabled = 0x68030008;

  // Geometry, twips.
  static constexpr int ThumbHeight = 195;    // 13 pixels
  static constexpr int PointerOffset = 105;  // 7 pixels: Y at which the target is Min
  static constexpr int PointerSpan = 210;    // the height less this is the pointer's travel
  static constexpr int FixedWidth = 225;     // 15 pixels
  static constexpr int MinHeight = 480;      // 32 pixels
  static constexpr int NewHeight = 1500;     // 100 pixels

  explicit VertSliderVer02(HostObject& host);

  // The properties of _VertSliderVer02 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  void InitProperties() override;
  void Resize() override;

 protected:
  void Redraw() override;
  // Y in the upward coordinates.
  std::int32_t PointerTarget(float x, float y) const override;

 private:
  void DrawGroove(PixelSize size);
};

}  // namespace qbx
