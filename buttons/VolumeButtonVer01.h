// VolumeButtonVer01: the round volume knob. Its face is a picture that never turns; a small
// coloured dot, 600 twips from the centre, shows Value between Min and Max by its angle,
// clockwise over a 300-degree sweep from StartPos. The user turns the knob by pressing the
// left button inside the grab circle and moving the pointer round the centre: the pointer's
// angle sets the target, and tmSpeed glides the shown value toward it, raising ValueChange
// on every tick. A blinking indicator colour alternates its dim and bright dot under tmWink
// while the knob is held. Fixed size: 100 x 100 pixels, 121 x 121 with the ring border.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "buttons/RoundButton.h"
#include "common/Automation.h"
#include "common/Glide.h"
#include "common/Host.h"
#include "common/ImageList.h"
#include "common/Types.h"

namespace qbx {

class VolumeButtonVer01 : public Control {
 public:
  // DISPIDs of _VolumeButtonVer01, shared by each property's get and put.
  static constexpr std::int32_t DispidValue = 0x68030000;
  static constexpr std::int32_t DispidSpeed = 0x68030001;
  static constexpr std::int32_t DispidMin = 0x68030002;
  static constexpr std::int32_t DispidMax = 0x68030003;
  static constexpr std::int32_t DispidIndColor = 0x68030004;
  static constexpr std::int32_t DispidBtnBorder = 0x68030006;
  static constexpr std::int32_t DispidStartPos = 0x68030007;
  static constexpr std::int32_t DispidEnabled = 0x68030008;

  // Events of __VolumeButtonVer01, every argument by reference.
  static constexpr int EventMouseClick = 1;   // Btn: Dragging itself
  static constexpr int EventMouseDown = 2;    // MouseButton, Btn: Dragging itself
  static constexpr int EventMouseUp = 3;      // MouseButton, Btn: Dragging itself
  static constexpr int EventMouseMove = 4;    // MouseButton, Btn: a copy, inside the circle
  static constexpr int EventValueChange = 5;  // Value: the shown value itself

  // Angles, radians, from ApproxPi as the round buttons form them.
  static constexpr double DefaultStartPos = (4 * ApproxPi) / 3;  // 4.188786666666666
  static constexpr double SweepAngle = (5 * ApproxPi) / 3;       // 300 degrees
  static constexpr double GapSplitAngle = (11 * ApproxPi) / 6;   // 330 degrees
  static constexpr double MaxStartPos = TwoApproxPi;             // 6.28318

  // Distances, twips, the same for both face sizes.
  static constexpr std::int32_t FaceRadius = 690;       // 46 pixels: the grab circle
  static constexpr std::int32_t IndicatorRadius = 600;  // 40 pixels: the dot's point
  static constexpr std::int32_t IndicatorOffset = 60;   // 4 pixels: point to picture corner

  // Timer intervals, milliseconds.
  static constexpr std::int32_t SpeedIntervalMs = 10;  // tmSpeed, the glide
  static constexpr std::int32_t WinkIntervalMs = 150;  // tmWink, the blinking

  // Mask colours: white for the faces, black for the dots.
  static constexpr OLE_COLOR FaceMask = 0xFFFFFF;
  static constexpr OLE_COLOR DotMask = 0x000000;
  static constexpr std::int32_t DotCount = 12;  // IndColor 1 to 12

  explicit VolumeButtonVer01(HostObject& host);

  // The properties of _VolumeButtonVer01 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Enabled: presses are taken and the mouse is handled at all. The put stores only.
  VBool Enabled() const { return enabled_; }
  void SetEnabled(VBool value) { enabled_ = value; }
  // StartPos: the dot's angle at Min, radians; the put holds it to 0..6.28318 (a value that
  // is not a number becomes 6.28318), then redraws.
  double StartPos() const { return start_pos_; }
  void SetStartPos(double value);
  // BtnBorder: 0 the plain face, any other value the bordered one. The put stores it
  // unchanged, sizes the face, clears and redraws.
  std::int32_t BtnBorder() const { return btn_border_; }
  void SetBtnBorder(std::int32_t value);
  // IndColor: the dot picture, 1 to 12 (odd steady, even blinking); while a blinking knob
  // is held, the phase showing. The put stores any value, then redraws; a value outside
  // 1 to 12 shows the face without a dot.
  std::int32_t IndColor() const { return ind_color_; }
  void SetIndColor(std::int32_t value);
  // Max: the put first lowers a Min equal to Max by one (where Min is above the least
  // 32-bit value), stores, pulls a shown value above it down to it, and redraws; the
  // target is not touched. Min: stores, pulls a shown value below it up, redraws.
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t value);
  std::int32_t Min() const { return min_; }
  void SetMin(std::int32_t value);
  // Speed: percent of Max - Min per tick, held to 0..100; no redraw.
  double Speed() const { return glide_.speed; }
  void SetSpeed(double value) { glide_.PutSpeed(value); }
  // Value: the shown value. The put sets the target (below Min becomes Min, then above
  // Max becomes Max) and starts tmSpeed; the next tick acts.
  std::int32_t Value() const { return glide_.shown; }
  void SetValue(std::int32_t value);

  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Resize() override;
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;

  // The target that a pointer at offsets (dx, dy) twips from the centre sets: its angle
  // measured clockwise from StartPos, the first 30 degrees of the gap beyond Max taking
  // Max and the last 30 the Min, mapped linearly onto Min..Max. None when the squares of
  // the offsets leave the signed 32-bit range.
  std::optional<std::int32_t> TargetAt(CentreOffset offset) const;
  // The top-left corner of the dot picture for the shown value, twips; none when its
  // angle is not a number (a StartPos from a property bag that is not one). An empty
  // range puts the dot at StartPos.
  struct Corner {
    std::int32_t x, y;
  };
  std::optional<Corner> DotCorner() const;

  // State that the interface does not show, for hosts and tests.
  bool Dragging() const { return dragging_ != VFalse; }
  std::int32_t TargetValue() const { return glide_.target; }
  const Timer& tmSpeed() const { return glide_.timer(); }
  const Timer& tmWink() const { return wink_; }
  const RoundFace& Face() const { return face_; }

 private:
  // The whole repaint: the face picture transparent at the top-left corner (it covers the
  // previous dot), the dot at its rounded position, Refresh. No Cls.
  void Redraw();
  // Cls, then Redraw: where the face size may change.
  void ClearAndRedraw();
  // The face picture as the host's picture.
  const ListImage& ShowFace();
  // The dot, Refresh, and what the repaint left.
  void FinishRepaint();
  void DrawDot();

  // What the surface holds after a repaint that nothing has changed since (no drawing, no
  // resize, no change of scale, no recorder listening): the face, the dot, and round them either
  // the clear of a known colour or pixels of unknown origin. Over such a surface the face
  // (with or without a clear) gives the same pixels as the last repaint had outside its
  // dot, so the face need only be drawn again where that dot lies.
  struct Repaint {
    const Picture* face = nullptr;
    std::uint64_t version = 0;
    std::uint64_t scale_version = 0;         // the scale it was drawn in
    std::optional<std::pair<int, int>> dot;  // its picture's corner, pixels
    bool dot_on_face = false;                // every pixel of the dot lies on the face
    std::optional<Pixel> clear;              // the clear round the face and the dot
  };
  bool Untouched(const Picture& face) const;
  // The part of the face under the last dot drawn again: through the face's mask, or, over
  // a clear of colour clear, with the mask pixels in that colour.
  void PatchLastDot(const Picture& face, std::optional<Pixel> clear);
  // tmSpeed's tick: the glide's step, ValueChange, Redraw; the end of a glide stops the
  // timer only while the knob is not held.
  void SpeedTick();
  // tmWink's tick: the bright and the dim member of the colour's pair change places.
  void WinkTick();
  // The list of the face picture: ilBig when BtnBorder is non-zero, else ilMain.
  const ImageList& FaceList() const;

  VBool dragging_ = VFalse;
  RoundFace face_;  // PixelWidth and PixelHeight
  std::int32_t btn_border_ = 0;
  std::int32_t max_ = 0;
  std::int32_t min_ = 0;
  std::int32_t ind_color_ = 0;
  double start_pos_ = 0;
  VBool enabled_ = VFalse;
  Glide glide_;               // tmSpeed, the shown value, TargetValue and Speed
  Timer wink_;                // tmWink
  HostPicture host_picture_;  // the face picture last given to the host

  Repaint last_;
  Picture patch_;  // the face under the last dot

  const ImageList& ilMain_;  // the plain face
  const ImageList& ilBig_;   // the bordered face
  const ImageList& ilInd_;   // the twelve dots
};

}  // namespace qbx
