// What the round buttons share: the fixed size of their face, chosen by BtnBorder, the
// pointer's offsets from the face's centre with the distance that the circle tests
// compare with a radius, and the pointer's direction round the centre, whose angles derive
// from ApproxPi. Each button keeps its own radii, hit test, angle rules and drawing.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Host.h"
#include "common/Numeric.h"
#include "common/Procedures.h"

namespace qbx {

// The face of a round button in whole pixels: 100 x 100 plain, or 121 x 121 with the ring
// border (any BtnBorder but 0), the pictures over it then inset by the border's 10 pixels.
struct RoundFace {
  static constexpr std::int32_t PlainPixels = 100;
  static constexpr std::int32_t BorderedPixels = 121;
  static constexpr std::int32_t BorderInsetPixels = 10;

  std::int32_t pixel_width = 0;      // PixelWidth
  std::int32_t pixel_height = 0;     // PixelHeight
  std::int32_t picture_inset_x = 0;  // PictureInsetX, pixels
  std::int32_t picture_inset_y = 0;  // PictureInsetY, pixels

  static RoundFace ForBorder(std::int32_t btn_border);

  // The Resize handling: Width = PixelWidth x 15, then Height = PixelHeight x 15 twips,
  // whatever the container asked for; each put of a new size raises Resize once more.
  void TakeSize(HostObject& host) const;
};

// The face picture that a round button last gave its host object. The host holds a copy of
// its picture, so the same picture given again would change nothing: Show gives it only
// when it differs from the last one given.
class HostPicture {
 public:
  void Show(HostObject& host, const Picture& picture) {
    if (shown_ == &picture) return;
    host.SetPicture(picture);
    shown_ = &picture;
  }
  // The picture last given; null before the first.
  const Picture* Shown() const { return shown_; }

 private:
  const Picture* shown_ = nullptr;
};

// The pointer's offsets from the centre of the face, twips, Y growing downward.
struct CentreOffset {
  std::int32_t dx = 0;
  std::int32_t dy = 0;

  // sqrt(dx * dx + dy * dy), twips; none when the squares or their sum leave the signed
  // 32-bit range (a pointer more than about 46,341 twips from the centre).
  std::optional<double> Distance() const;
  // The distance is at most radius (twips): the boundary counts as inside. A pointer
  // beyond the 32-bit range of the squares lies outside every circle.
  bool InCircle(std::int32_t radius) const;
};

// dy = Y - PixelHeight / 2 x 15 and dx = X - PixelWidth / 2 x 15, in floating point,
// each rounded to the nearest whole number with ties to even. The centre lies at 750
// twips on each axis of the plain face and at 907.5 on the bordered one. None when an
// offset is not a number or leaves the 32-bit range.
std::optional<CentreOffset> OffsetFromCentre(const RoundFace& face, float x, float y);

// The angles of the knob and the jog wheel, radians, each the product of a whole number and
// ApproxPi rounded to a double, then divided where it shows a division: ApproxPi / 2 is
// 1.570795, 3 x ApproxPi / 2 is 4.712384999999999 (the product 9.42477 rounds one unit in
// the last place low), 2 x ApproxPi is 6.28318.
constexpr double HalfApproxPi = ApproxPi / 2;
constexpr double ThreeHalvesApproxPi = (3 * ApproxPi) / 2;
constexpr double TwoApproxPi = 2 * ApproxPi;

// The pointer's direction round the centre, with y taken upward.
struct PointerDirection {
  bool upper = true;  // dy <= 0: above the centre or level with it
  double s = 0;       // ArcSin(dx / r), r the distance; -1.5693821 to 1.5693821 radians
  // Counter-clockwise from the right-hand direction: ApproxPi / 2 - s above or level,
  // 3 x ApproxPi / 2 + s below; from about 0.0014 to about 6.2818 radians, straight up
  // 1.570795, straight down 4.712384999999999.
  double Angle() const {
    return AsStoredDouble(upper ? HalfApproxPi - s : ThreeHalvesApproxPi + s);
  }
};

// The direction of a pointer at these offsets. The side is taken first; a pointer exactly on
// the centre (dx = dy = 0) then counts as one twip below it for the distance, so that it reads
// as straight up. None when the squares leave the signed 32-bit range.
std::optional<PointerDirection> DirectionOf(CentreOffset offset);

}  // namespace qbx
