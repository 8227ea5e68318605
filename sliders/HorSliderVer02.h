// HorSliderVer02: the second design of the horizontal slider. A control of fixed height
// 225 twips (15 pixels) with a thin groove in SliderBackColor, framed by Border, and a
// framed 13 x 15-pixel thumb whose window lets the groove show through. Min at the left
// end, Max at the right end.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "sliders/SliderCore.h"

namespace qbx {

class HorSliderVer02 : public GroovedSlider {
 public:
  // DISPIDs of _HorSliderVer02, shared by each property's get and put.
  static constexpr std::int32_t DispidSliderBackColor = 0x68030000;
  static constexpr std::int32_t DispidBorder = 0x68030001;
  static constexpr std::int32_t DispidBackColor = 0x68030002;
  static constexpr std::int32_t DispidBorderColor = 0x68030003;
  static constexpr std::int32_t DispidSpeed = 0x68030004;
  static constexpr std::int32_t DispidMin = 0x68030005;
  static constexpr std::int32_t DispidMax = 0x68030006;
  static constexpr std::int32_t DispidValue = 0x68030007;
  static constexpr std::int32_t DispidEnabled = 0x68030008;

  // Geometry, twips.
  static constexpr int ThumbWidth = 195;     // 13 pixels
  static constexpr int PointerOffset = 105;  // 7 pixels: X at which the target is Min
  static constexpr int FixedHeight = 225;    // 15 pixels
  static constexpr int MinWidth = 480;       // 32 pixels
  static constexpr int NewWidth = 1500;      // 100 pixels

  explicit HorSliderVer02(HostObject& host);

  // The properties of _HorSliderVer02 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  void InitProperties() override;
  void Resize() override;

 protected:
  void Redraw() override;
  std::int32_t PointerTarget(float x, float y) const override;

 private:
  void DrawGroove(PixelSize size);
};

}  // namespace qbx
