// PlayButtonsVer01: the transport pad. A round face of fixed size with a centre disc (Play)
// inside a ring that the two diagonals cut into four sectors: Next on the right, Record at
// the bottom, Previous on the left and Stop at the top. Four events tell the container
// which button the pointer is over, pressed, released and clicked. Each button has an
// enable flag that decides only whether a press on it is taken and which pointer shows;
// the face looks the same whatever the flags say. No timer, no value, no Enabled.
#pragma once

#include <cstdint>
#include <span>

#include "buttons/RoundButton.h"
#include "common/Automation.h"
#include "common/Host.h"
#include "common/ImageList.h"
#include "common/Types.h"

namespace qbx {

class PlayButtonsVer01 : public Control {
 public:
  // DISPIDs of _PlayButtonsVer01, shared by each property's get and put.
  static constexpr std::int32_t DispidPreviousBtnEnable = 0x68030000;
  static constexpr std::int32_t DispidRecordBtnEnable = 0x68030001;
  static constexpr std::int32_t DispidNextBtnEnable = 0x68030002;
  static constexpr std::int32_t DispidStopBtnEnable = 0x68030003;
  static constexpr std::int32_t DispidPlayBtnEnable = 0x68030004;
  static constexpr std::int32_t DispidBtnBorder = 0x68030006;

  // Events of __PlayButtonsVer01; every argument a 16-bit integer by reference.
  static constexpr int EventBtnMouseClick = 1;  // MouseButton, CtlButton
  static constexpr int EventBtnMouseDown = 2;   // MouseButton, CtlButton
  static constexpr int EventBtnMouseUp = 3;     // MouseButton, CtlButton
  static constexpr int EventBtnMouseMove = 4;   // CtlButton

  // Button codes, the CtlButton of every event.
  static constexpr std::int16_t BtnNone = 0;  // outside the ring
  static constexpr std::int16_t BtnPlay = 1;  // the centre disc
  static constexpr std::int16_t BtnNext = 2;  // the right sector
  static constexpr std::int16_t BtnRecord = 3;
  static constexpr std::int16_t BtnPrevious = 4;
  static constexpr std::int16_t BtnStop = 5;  // the top sector

  // Radii of the hit test, twips, the same for the plain and the bordered face.
  static constexpr std::int32_t PlayRadius = 375;  // 25 pixels
  static constexpr std::int32_t FaceRadius = 690;  // 46 pixels

  // Mask colour of the three image lists: white.
  static constexpr OLE_COLOR PictureMask = 0xFFFFFF;

  explicit PlayButtonsVer01(HostObject& host);

  // The properties of _PlayButtonsVer01 by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Properties. Each put stores the value unchanged, then Redraw; BtnBorder 0 is the plain
  // face, any other value the bordered one; a flag counts as enabled when it is non-zero.
  std::int32_t BtnBorder() const { return btn_border_; }
  void SetBtnBorder(std::int32_t value);
  VBool PlayBtnEnable() const { return play_; }
  void SetPlayBtnEnable(VBool value);
  VBool StopBtnEnable() const { return stop_; }
  void SetStopBtnEnable(VBool value);
  VBool NextBtnEnable() const { return next_; }
  void SetNextBtnEnable(VBool value);
  VBool RecordBtnEnable() const { return record_; }
  void SetRecordBtnEnable(VBool value);
  VBool PreviousBtnEnable() const { return previous_; }
  void SetPreviousBtnEnable(VBool value);

  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Resize() override;
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
  void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;

  // The button at offsets (dx, dy) twips from the centre: Play within the inner radius
  // (its edge included), none beyond the outer one (its edge is the ring's), else the
  // sector between the diagonals, a point on a diagonal going to Stop or Record. A point
  // whose squared distance leaves 32 bits lies outside the pad.
  static std::int16_t HitTestButton(std::int32_t dx, std::int32_t dy, std::int32_t outer,
                                    std::int32_t inner);

  // State that the interface does not show, for hosts and tests.
  bool Pressed() const { return pressed_ != VFalse; }
  std::int16_t LastButton() const { return last_button_; }
  const RoundFace& Face() const { return face_; }

 private:
  // The whole face: sizes from BtnBorder, the Resize handling, Cls, the host's picture,
  // then the face picture drawn transparent at the top-left corner. No Refresh.
  void Redraw();
  // The button under a pointer at (x, y) twips; a pointer whose offsets leave 32 bits is
  // outside the pad.
  std::int16_t ButtonAt(float x, float y) const;
  // The flag of button code, as stored; False for any other code.
  VBool GetButtonEnabled(std::int16_t code) const;
  // The pointer over button code: the hand over an enabled button, else the default.
  void ShowPointerFor(std::int16_t code);
  // The list of the face picture: ilBig when BtnBorder is non-zero, else ilMain.
  const ImageList& FaceList() const;

  VBool pressed_ = VFalse;
  VBool play_ = VFalse;
  VBool stop_ = VFalse;
  VBool record_ = VFalse;
  VBool next_ = VFalse;
  VBool previous_ = VFalse;
  std::int16_t last_button_ = BtnNone;
  std::int32_t btn_border_ = 0;
  RoundFace face_;            // PixelWidth, PixelHeight, PictureInsetX and Y
  HostPicture host_picture_;  // the face picture last given to the host

  const ImageList& ilDown_;  // the pressed looks, picture k for button code k
  const ImageList& ilMain_;  // the plain face
  const ImageList& ilBig_;   // the bordered face
};

}  // namespace qbx
