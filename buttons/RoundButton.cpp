/*
 * Turns a pointer position into whole-twip offsets from the centre of a fixed-size face, then into
 * a distance or a direction. Range failures travel as an empty optional from the rounding and the
 * squares up to the caller, so no step works on an overflowed number. Nothing here keeps state
 * between calls.
 */
#include "buttons/RoundButton.h"

#include <cmath>
#include <limits>

#include "common/Numeric.h"

namespace qbx {

RoundFace RoundFace::ForBorder(std::int32_t btn_border) {
  if (btn_border != 0)
    return {BorderedPixels, BorderedPixels, BorderInsetPixels, BorderInsetPixels};
  return {PlainPixels, PlainPixels, 0, 0};
}

void RoundFace::TakeSize(HostObject& host) const {
  host.SetWidth(static_cast<float>(pixel_width * TwipsPerPixel));
  host.SetHeight(static_cast<float>(pixel_height * TwipsPerPixel));
}

std::optional<double> CentreOffset::Distance() const {
  // Each square is exact in 64 bits; once both fit 32 bits, so is their sum.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  const std::int64_t sx = std::int64_t{dx} * dx, sy = std::int64_t{dy} * dy;
  // The single squares are tested first because two offsets of -2^31 would overflow even the
  // 64-bit sum. 46,340 squared (2,147,395,600) passes; 46,341 squared does not.
  if (sx > kLimit || sy > kLimit || sx + sy > kLimit) return std::nullopt;
  const std::int64_t s = sx + sy;
  return std::sqrt(static_cast<double>(s));
}

bool CentreOffset::InCircle(std::int32_t radius) const {
  const std::optional<double> d = Distance();
  return d && *d <= radius;
}

namespace {

// round(v), ties to even, when it fits 32 bits.
std::optional<std::int32_t> RoundedOffset(double v) {
  const double r = RoundHalfEven(v);
  // The negated test also rejects NaN, and it must precede the cast, which is undefined out of
  // range.
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

}  // namespace

std::optional<CentreOffset> OffsetFromCentre(const RoundFace& face, float x, float y) {
  // Dividing by 2.0 keeps the half pixel: bordered, y = 900 gives 900 - 907.5 = -7.5, rounded to
  // -8.
  const std::optional<std::int32_t> dy =
      RoundedOffset(static_cast<double>(y) - face.pixel_height / 2.0 * TwipsPerPixel);
  const std::optional<std::int32_t> dx =
      RoundedOffset(static_cast<double>(x) - face.pixel_width / 2.0 * TwipsPerPixel);
  if (!dx || !dy) return std::nullopt;
  return CentreOffset{*dx, *dy};
}

std::optional<PointerDirection> DirectionOf(CentreOffset offset) {
  PointerDirection direction;
  direction.upper = offset.dy <= 0;
  // Without this the division below would be 0 / 0.
  if (offset.dx == 0 && offset.dy == 0) offset.dy = 1;
  const std::optional<double> r = offset.Distance();
  if (!r) return std::nullopt;
  direction.s = AsStoredDouble(ArcSin(offset.dx / *r));
  return direction;
}

}  // namespace qbx
