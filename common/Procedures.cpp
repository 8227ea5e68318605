#include "common/Procedures.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"

namespace qbx {

// blue = floor(c / 65536), green = floor((c - 65536 * blue) / 256) and red what is left: in
// doubles every step is exact (divisions by powers of two, whole numbers well inside 2^53),
// so they are the arithmetic shifts and masks of the integer.
ColorParts SplitColor(std::int32_t c) { return {c & 0xFF, (c >> 8) & 0xFF, c >> 16}; }

OLE_COLOR JoinColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
  const auto part = [](std::int32_t v) { return static_cast<OLE_COLOR>(std::clamp(v, 0, 255)); };
  return part(red) | (part(green) << 8) | (part(blue) << 16);
}

std::int32_t ColorPart(double part) {
  // max and min in this order take a part that is not a number to 0.
  return static_cast<std::int32_t>(std::min(std::max(0.0, RoundHalfEven(part)), 255.0));
}

std::int32_t MinOf(std::int32_t a, std::int32_t b) { return a <= b ? a : b; }

std::int16_t IsInCircle(std::int32_t dx, std::int32_t dy, std::int32_t radius) {
  const std::int32_t s = CheckedAdd(CheckedMul(dx, dx), CheckedMul(dy, dy));
  const double d = std::sqrt(static_cast<double>(s));
  return d <= radius ? 1 : 0;
}

double ArcSin(double x) {
  if (x == 1.0) x = 0.999999;
  if (x == -1.0) x = -0.999999;
  const double t = (-x) * x + 1.0;
  return std::atan(x / std::sqrt(t));
}

}  // namespace qbx
