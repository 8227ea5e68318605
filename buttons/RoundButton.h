// What the round buttons share: the fixed size of their face, chosen by BtnBorder, and the
// pointer's offsets from the face's centre with the distance that the circle tests
// compare with a radius. Each button keeps its own radii, hit test and drawing.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Host.h"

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

}  // namespace qbx
