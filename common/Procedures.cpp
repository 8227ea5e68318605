#include "common/Procedures.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"

namespace qbx {

ColorParts SplitColor(std::int32_t c) {
  const double v = c;
  const double blue = std::floor(v / 65536.0);
  const double green = std::floor((v - 65536.0 * blue) / 256.0);
  const double red = v - 65536.0 * blue - 256.0 * green;
  return {static_cast<std::int32_t>(red), static_cast<std::int32_t>(green),
          static_cast<std::int32_t>(blue)};
}

OLE_COLOR JoinColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
  const auto part = [](std::int32_t v) { return static_cast<OLE_COLOR>(std::clamp(v, 0, 255)); };
  return part(red) | (part(green) << 8) | (part(blue) << 16);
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
