#include "buttons/PlayButtonsVer01.h"

#include <cstdlib>

#include "common/Assets.h"

namespace qbx {

namespace {

constexpr int kTransparent = 1;  // ListImage.Draw style: leave out the mask colour
constexpr std::int16_t kLeftButton = 1;

// The pictures of the three lists never change: each list is decoded once, when the first
// pad is made, and every pad draws from it.
const ImageList& DownList() {
  static const ImageList list =
      LoadImageList(PlayButtonsVer01::PictureMask,
                    {"PlayButtonsVer01/ilDown1.bmp", "PlayButtonsVer01/ilDown2.bmp",
                     "PlayButtonsVer01/ilDown3.bmp", "PlayButtonsVer01/ilDown4.bmp",
                     "PlayButtonsVer01/ilDown5.bmp"});
  return list;
}

const ImageList& MainList() {
  static const ImageList list =
      LoadImageList(PlayButtonsVer01::PictureMask, {"PlayButtonsVer01/ilMain1.bmp"});
  return list;
}

const ImageList& BigList() {
  static const ImageList list =
      LoadImageList(PlayButtonsVer01::PictureMask, {"PlayButtonsVer01/ilBig1.bmp"});
  return list;
}

}  // namespace

PlayButtonsVer01::PlayButtonsVer01(HostObject& host)
    : Control(host), ilDown_(DownList()), ilMain_(MainList()), ilBig_(BigList()) {
  // The pointer stays the default one until a mouse handler chooses it.
  host_.SetOwnCursor(RequireAsset("PlayButtonsVer01/HandCursor.cur"));
}

std::span<const Accessor> PlayButtonsVer01::Accessors() {
  using C = PlayButtonsVer01;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::BtnBorder, &C::SetBtnBorder>(DispidBtnBorder),
      Property<C, &C::PlayBtnEnable, &C::SetPlayBtnEnable>(DispidPlayBtnEnable),
      Property<C, &C::StopBtnEnable, &C::SetStopBtnEnable>(DispidStopBtnEnable),
      Property<C, &C::NextBtnEnable, &C::SetNextBtnEnable>(DispidNextBtnEnable),
      Property<C, &C::RecordBtnEnable, &C::SetRecordBtnEnable>(DispidRecordBtnEnable),
      Property<C, &C::PreviousBtnEnable, &C::SetPreviousBtnEnable>(DispidPreviousBtnEnable),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void PlayButtonsVer01::SetBtnBorder(std::int32_t value) {
  btn_border_ = value;
  Redraw();
}

void PlayButtonsVer01::SetPlayBtnEnable(VBool value) {
  play_ = value;
  Redraw();
}

void PlayButtonsVer01::SetStopBtnEnable(VBool value) {
  stop_ = value;
  Redraw();
}

void PlayButtonsVer01::SetNextBtnEnable(VBool value) {
  next_ = value;
  Redraw();
}

void PlayButtonsVer01::SetRecordBtnEnable(VBool value) {
  record_ = value;
  Redraw();
}

void PlayButtonsVer01::SetPreviousBtnEnable(VBool value) {
  previous_ = value;
  Redraw();
}

// ---- Life cycle ---------------------------------------------------------------------

// The plain face at its fixed size; the flags stay False until InitProperties or
// ReadProperties, which Initialize does not run.
void PlayButtonsVer01::Initialize() {
  Redraw();
  pressed_ = VFalse;
}

void PlayButtonsVer01::InitProperties() {
  play_ = stop_ = record_ = next_ = previous_ = VTrue;
  btn_border_ = bbNone;
  face_ = RoundFace::ForBorder(btn_border_);
  Redraw();
}

// The keys in order, each value as found (BtnBorder unchanged, whatever it is).
void PlayButtonsVer01::ReadProperties(const PropertyBag& bag) {
  stop_ = ReadBool(bag, "StopBtnEnable", VTrue);
  play_ = ReadBool(bag, "PlayBtnEnable", VTrue);
  record_ = ReadBool(bag, "RecordBtnEnable", VTrue);
  next_ = ReadBool(bag, "NextBtnEnable", VTrue);
  previous_ = ReadBool(bag, "PreviousBtnEnable", VTrue);
  btn_border_ = ReadI4(bag, "BtnBorder", bbNone);
  face_ = RoundFace::ForBorder(btn_border_);
  Redraw();
}

void PlayButtonsVer01::WriteProperties(PropertyBag& bag) {
  WriteBool(bag, "StopBtnEnable", stop_, VTrue);
  WriteBool(bag, "PlayBtnEnable", play_, VTrue);
  WriteBool(bag, "RecordBtnEnable", record_, VTrue);
  WriteBool(bag, "NextBtnEnable", next_, VTrue);
  WriteBool(bag, "PreviousBtnEnable", previous_, VTrue);
  WriteI4(bag, "BtnBorder", btn_border_, bbNone);
}

// 1500 x 1500 twips plain, 1815 x 1815 bordered, whatever the container asked; no redraw.
void PlayButtonsVer01::Resize() { face_.TakeSize(host_); }

// ---- Drawing ------------------------------------------------------------------------

const ImageList& PlayButtonsVer01::FaceList() const { return btn_border_ != 0 ? ilBig_ : ilMain_; }

void PlayButtonsVer01::Redraw() {
  face_ = RoundFace::ForBorder(btn_border_);
  Resize();
  host_.Cls();
  const ListImage& face = FaceList().ListImages(1);
  host_picture_.Show(host_, face.Picture());
  face.Draw(host_.hDC(), 0, 0, kTransparent);
}

// ---- Hit test -----------------------------------------------------------------------

std::int16_t PlayButtonsVer01::HitTestButton(std::int32_t dx, std::int32_t dy, std::int32_t outer,
                                             std::int32_t inner) {
  const std::optional<double> d = CentreOffset{dx, dy}.Distance();
  if (!d) return BtnNone;
  // The inner disc first: with radii given the other way round, it still wins.
  if (*d <= inner) return BtnPlay;
  if (*d > outer) return BtnNone;
  // Within the 32-bit range of the squares, neither offset is the most negative integer.
  if (std::abs(dy) < std::abs(dx)) return dx <= 0 ? BtnPrevious : BtnNext;
  return dy <= 0 ? BtnStop : BtnRecord;
}

std::int16_t PlayButtonsVer01::ButtonAt(float x, float y) const {
  const std::optional<CentreOffset> offset = OffsetFromCentre(face_, x, y);
  if (!offset) return BtnNone;
  return HitTestButton(offset->dx, offset->dy, FaceRadius, PlayRadius);
}

VBool PlayButtonsVer01::GetButtonEnabled(std::int16_t code) const {
  switch (code) {
    case BtnPlay:
      return play_;
    case BtnNext:
      return next_;
    case BtnRecord:
      return record_;
    case BtnPrevious:
      return previous_;
    case BtnStop:
      return stop_;
    default:
      return VFalse;
  }
}

void PlayButtonsVer01::ShowPointerFor(std::int16_t code) {
  const bool hand = GetButtonEnabled(code) != VFalse && code != BtnNone;
  host_.SetMousePointer(hand ? MousePointerCustom : MousePointerDefault);
}

// ---- Mouse --------------------------------------------------------------------------

// An accepted press (the left button on an enabled button, as the handler left them)
// shows the button's pressed look over the face and becomes LastButton.
void PlayButtonsVer01::MouseDown(std::int16_t& button, std::int16_t& /*shift*/, float& x,
                                 float& y) {
  std::int16_t ctl_button = ButtonAt(x, y);
  host_.RaiseEvent(EventBtnMouseDown, {EventArg::I2(button), EventArg::I2(ctl_button)});
  if (button != kLeftButton || GetButtonEnabled(ctl_button) == VFalse) return;
  pressed_ = VTrue;
  ilDown_.ListImages(ctl_button)
      .Draw(host_.hDC(), face_.picture_inset_x * TwipsPerPixel,
            face_.picture_inset_y * TwipsPerPixel, kTransparent);
  host_.Refresh();
  last_button_ = ctl_button;
}

// While a press is held the pointer stays as it was when the press was taken.
void PlayButtonsVer01::MouseMove(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& x,
                                 float& y) {
  std::int16_t ctl_button = ButtonAt(x, y);
  host_.RaiseEvent(EventBtnMouseMove, {EventArg::I2(ctl_button)});
  if (pressed_ != VFalse) return;
  ShowPointerFor(ctl_button);
}

// Every left release clicks LastButton (the last accepted press, whether or not one is
// held now), draws the face again over the surface and ends the press.
void PlayButtonsVer01::MouseUp(std::int16_t& button, std::int16_t& /*shift*/, float& x, float& y) {
  std::int16_t ctl_button = ButtonAt(x, y);
  host_.RaiseEvent(EventBtnMouseUp, {EventArg::I2(button), EventArg::I2(ctl_button)});
  if (button != kLeftButton) return;
  host_.RaiseEvent(EventBtnMouseClick, {EventArg::I2(button), EventArg::I2(last_button_)});
  FaceList().ListImages(1).Draw(host_.hDC(), 0, 0, kTransparent);
  host_.Refresh();
  pressed_ = VFalse;
  ShowPointerFor(ctl_button);
}

}  // namespace qbx
