// VolumeButtonVer02: the wedge volume slider. A right-triangle ramp, thin at its Min end
// and tall at its Max end, drawn with three one-pixel lines, and a raised thumb at one
// of 41 positions one pixel apart along it. Style picks one of eight fixed-size layouts.
// The shown value glides to each new target under tmDelay, as in the bar sliders.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "common/Types.h"
#include "sliders/SliderCore.h"

namespace qbx {

class VolumeButtonVer02 : public GlidingSlider {
 public:
  // DISPIDs of _VolumeButtonVer02, shared by each property's get and put.
  static constexpr std::int32_t DispidSpeed = 0x68030000;
  static constexpr std::int32_t DispidStyle = 0x68030001;
  static constexpr std::int32_t DispidMin = 0x68030002;
  static constexpr std::int32_t DispidMax = 0x68030003;
  static constexpr std::int32_t DispidValue = 0x68030004;
  static constexpr std::int32_t DispidEnabled = 0x68030005;

  // Geometry, twips. The control is Length along its ramp and Breadth across it.
  static constexpr int Length = 750;        // 50 pixels
  static constexpr int Breadth = 315;       // 21 pixels
  static constexpr int PositionStep = 15;   // one pixel between thumb positions
  static constexpr int LastPosition = 40;   // positions 0 to 40
  static constexpr int ThumbAlong = 135;    // the thumb box along the ramp
  static constexpr int ThumbAcross = 300;   // the thumb box across the ramp
  static constexpr int ThumbCentre = 75;    // from the box's leading edge to its middle
  static constexpr int ThumbTrailing = 60;  // from the box's middle to its trailing edge

  explicit VolumeButtonVer02(HostObject& host);

  // The properties of _VolumeButtonVer02 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Enabled, Value, Max, Min, Speed and the state for hosts and tests are the family's;
  // the Value put tests Min first, and the bounds' puts pull the shown value in.
  void SetValue(std::int32_t value);  // sets the target and starts the glide
  void SetMax(std::int32_t value);
  void SetMin(std::int32_t value);
  std::int32_t Style() const { return style_; }
  void SetStyle(std::int32_t value);

  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Resize() override;
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;

 protected:
  void Redraw() override;

 private:
  // The thumb position that the shown value puts the thumb at, by Style.
  std::int32_t ThumbPositionOfValue() const;
  void DrawRamp();
  void DrawThumbHorizontal(std::int32_t position);
  void DrawThumbVertical(std::int32_t position);
  // Sets TargetValue from a pointer at (x, y) twips, clamped to Max and then to Min;
  // for a Style outside the eight layouts only the clamp is applied.
  void PointToTarget(float x, float y);

  std::int32_t style_ = 0;
  FaceLayer ramp_;  // the clear and the ramp, as last drawn
};

}  // namespace qbx
