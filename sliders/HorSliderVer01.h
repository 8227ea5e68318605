// HorSliderVer01: a flat horizontal bar of fixed height with a thumb picture, Min at the
// left end and Max at the right end. The thumb glides to each new target under tmDelay.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "sliders/SliderCore.h"

namespace qbx {

class HorSliderVer01 : public BarSlider {
 public:
  // DISPIDs of _HorSliderVer01, shared by each property's get and put.
  static constexpr std::int32_t DispidDowned = 0x68030000;
  static constexpr std::int32_t DispidBorder = 0x68030001;
  static constexpr std::int32_t DispidSliderSize = 0x68030002;
  static constexpr std::int32_t DispidBackColor = 0x68030003;
  static constexpr std::int32_t DispidBorderColor = 0x68030004;
  static constexpr std::int32_t DispidSpeed = 0x68030005;
  static constexpr std::int32_t DispidMin = 0x68030006;
  static constexpr std::int32_t DispidMax = 0x68030007;
  static constexpr std::int32_t DispidValue = 0x68030008;
  static constexpr std::int32_t DispidEnabled = 0x68030009;

  // Geometry, twips.
  static constexpr int ThumbWidth = 240;   // 16 pixels, both sizes
  static constexpr int SmallHeight = 150;  // 10 pixels
  static constexpr int BigHeight = 240;    // 16 pixels
  static constexpr int MinWidth = 480;     // 32 pixels
  static constexpr int NewWidth = 1500;    // 100 pixels

  explicit HorSliderVer01(HostObject& host);

  // The properties of _HorSliderVer01 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Downed has a put only on this control's interface; Downed() is for hosts and tests.
  void InitProperties() override;
  void Resize() override;

 protected:
  void Redraw() override;
  std::int32_t PointerTarget(float x, float y) const override;

 private:
  void DrawFrame(PixelSize size);
};

}  // namespace qbx
