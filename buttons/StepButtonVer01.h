// StepButtonVer01: the endless jog wheel. A round wheel with eight grip marks that the user
// turns by dragging round its centre with the left button: every move of a held wheel changes
// the 64-bit Value by the whole degrees turned since the previous move times Speed (with a
// positive Speed, a clockwise turn raises Value), keeps it within Min to Max, raises
// ValueChange and turns the picture with the pointer in steps of 5 degrees through nine
// frames. No end stop, no glide, no timer. ScrollMinus and ScrollPlus turn the picture by one
// frame without touching the value. Fixed size: 121 x 121 pixels with the wheel on a border
// disc, 100 x 100 for the wheel alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "buttons/RoundButton.h"
#include "common/Automation.h"
#include "common/Host.h"
#include "common/ImageList.h"
#include "common/Types.h"

namespace qbx {

class StepButtonVer01 : public Control {
 public:
  // DISPIDs of _StepButtonVer01, shared by each property's get and put, and of its methods.
  static constexpr std::int32_t DispidValue = 0x68030000;
  static constexpr std::int32_t DispidSpeed = 0x68030001;
  static constexpr std::int32_t DispidMin = 0x68030002;
  static constexpr std::int32_t DispidMax = 0x68030003;
  static constexpr std::int32_t DispidBackColor = 0x68030004;
  static constexpr std::int32_t DispidBtnBorder = 0x68030006;
  static constexpr std::int32_t DispidEnabled = 0x68030007;
  static constexpr std::int32_t DispidScrollMinus = 0x6003000D;
  static constexpr std::int32_t DispidScrollPlus = 0x6003000E;

  // Events of __StepButtonVer01.
  static constexpr int EventMouseClick = 1;   // Btn: Dragging itself
  static constexpr int EventMouseDown = 2;    // MouseButton, Btn: a copy, inside or held
  static constexpr int EventMouseUp = 3;      // MouseButton, Btn: a copy, inside or held
  static constexpr int EventMouseMove = 4;    // MouseButton, Btn: a copy, inside or held
  static constexpr int EventValueChange = 5;  // Value: a copy

  // The grab circle, twips round the centre, the same for both face sizes.
  static constexpr std::int32_t FaceRadius = 690;  // 46 pixels
  // The wheel's corner on the bordered face, twips from its top-left corner (12 pixels).
  static constexpr std::int32_t WheelInset = 180;
  // The frames of ilMain: frame k + 1 is the first turned k x 5 degrees counter-clockwise,
  // nine of them one 45-degree period of the grip pattern.
  static constexpr std::int32_t FrameCount = 9;
  static constexpr std::int32_t FrameDegrees = 5;
  // Mask colour of both image lists: white.
  static constexpr OLE_COLOR PictureMask = 0xFFFFFF;

  explicit StepButtonVer01(HostObject& host);

  // The properties and methods of _StepButtonVer01 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Enabled: presses are taken and the mouse handlers act. The put stores only.
  VBool Enabled() const { return enabled_; }
  void SetEnabled(VBool value) { enabled_ = value; }
  // BtnBorder: 0 the wheel alone, any other value the wheel on the border disc. The put
  // stores it unchanged, sizes the face, clears and redraws.
  std::int32_t BtnBorder() const { return btn_border_; }
  void SetBtnBorder(std::int32_t value);
  // BackColor: the put stores it, gives it to the host object and redraws; nothing else
  // passes it to the host (a restore stores the field only).
  OLE_COLOR BackColor() const { return back_color_; }
  void SetBackColor(OLE_COLOR value);
  // Max: the put first lowers a Min equal to Max by one (where Min is above the least
  // 32-bit value), then stores and pulls a Value above it down to it. Min: stores and pulls
  // a Value below it up. Neither compares the bounds or redraws.
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t value);
  std::int32_t Min() const { return min_; }
  void SetMin(std::int32_t value);
  // Speed: the change of Value per whole degree turned; stored unchanged, any value.
  double Speed() const { return speed_; }
  void SetSpeed(double value) { speed_ = value; }
  // Value: the put stores it, raises one below Min (or not a number) to Min, then lowers one
  // above Max to Max (so Max wins when Max < Min), and redraws. No event.
  double Value() const { return value_; }
  void SetValue(double value);

  // The picture one frame on counter-clockwise (ScrollMinus) or clockwise (ScrollPlus), then
  // a redraw; the value, the frame at the press and the last angle stay.
  void ScrollMinus();
  void ScrollPlus();

  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Resize() override;
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;

  // The pointer's angle round the centre at (x, y) twips, radians counter-clockwise from the
  // right-hand direction, turned by PressOffset and brought into 0 to 6.28318. None for a
  // pointer beyond the 32-bit range of the squares of its offsets.
  std::optional<double> PointerAngle(float x, float y) const;
  // Whole degrees of an angle, floor(a x 180 / ApproxPi): 0 to 360.
  static std::int32_t Degrees(double angle);
  // Frame steps of an angle, floor(a x 36 / ApproxPi): one a 5 degrees, 0 to 72.
  static std::int32_t FrameSteps(double angle);
  // The signed whole degrees from previous to now (each 0 to 360), positive
  // counter-clockwise, the short way round: a difference of more than 180 degrees either way
  // crosses the seam between 360 and 0 and counts as its complement.
  static std::int32_t Turn(std::int32_t previous, std::int32_t now);

  // State that the interface does not show, for hosts and tests.
  bool Dragging() const { return dragging_ != VFalse; }
  double PressOffset() const { return press_offset_; }
  std::int32_t FrameAtPress() const { return frame_at_press_; }
  std::int32_t PrevAngle() const { return prev_angle_; }
  std::int32_t FrameIndex() const { return frame_index_; }
  const RoundFace& Face() const { return face_; }

 private:
  // Cls; the border disc and the wheel frame at (180, 180) twips, or the frame alone at the
  // corner, each transparent through white, the host's picture set to the first drawn;
  // Refresh.
  void Redraw();
  // The first steps of every mouse handler: nothing while disabled (the default pointer);
  // else the circle test, the event with Btn true inside the circle or while held, and the
  // pointer that the test chose. False when the handler ends here.
  bool HandlerHead(int event, std::int16_t& button, float x, float y);
  // The value step of a turn: Value - turn x Speed, clamped above Max to Max, then below Min
  // (or not a number) to Min. A step that is not a number (a Speed that is not one, or an
  // endless Speed and no turn) leaves Value as it is before the clamp.
  void StepValue(std::int32_t turn);

  VBool dragging_ = VFalse;
  RoundFace face_;                   // PixelWidth and PixelHeight
  double press_offset_ = 0;          // radians
  std::int32_t frame_at_press_ = 0;  // FrameAtPress, 0 to 8
  std::int32_t prev_angle_ = 0;      // PrevAngle, whole degrees 0 to 360
  std::int32_t btn_border_ = 0;
  std::int32_t max_ = 0;
  std::int32_t min_ = 0;
  double speed_ = 0;
  OLE_COLOR back_color_ = 0;
  double value_ = 0;
  std::int32_t frame_index_ = 0;  // FrameIndex, 0 to 8: picture FrameIndex + 1 of ilMain
  VBool enabled_ = VFalse;
  HostPicture host_picture_;

  const ImageList& ilBorder_;  // the border disc
  const ImageList& ilMain_;    // the nine wheel frames
};

}  // namespace qbx
