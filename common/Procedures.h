// Procedures shared by several controls.
#pragma once

#include <cstdint>

#include "common/Types.h"

namespace qbx {

// pi as the knob and the jog wheel write it; every angle constant derives from it.
constexpr double ApproxPi = 3.14159;

// The three parts of a colour, in this order.
struct ColorParts {
  std::int32_t Red;
  std::int32_t Green;
  std::int32_t Blue;
};

// Splits c: Blue = floor(c / 65536), Green = floor((c - 65536 Blue) / 256), Red the rest,
// c taken as a signed 32-bit number. For c in 0..0xFFFFFF these are its three bytes;
// a system colour 0x800000nn gives (nn, 0, -32768).
ColorParts SplitColor(std::int32_t c);

// Red + 256 Green + 65536 Blue; each part is first held to 0..255.
OLE_COLOR JoinColor(std::int32_t red, std::int32_t green, std::int32_t blue);

// A part of a mixed colour: rounded half to even and held to 0..255 (not a number: 0).
std::int32_t ColorPart(double part);

// a when a <= b, else b.
std::int32_t MinOf(std::int32_t a, std::int32_t b);

// 1 when sqrt(dx*dx + dy*dy) <= radius (the boundary inside), else 0. The squares and
// their sum are checked 32-bit arithmetic and throw an overflow error beyond it.
std::int16_t IsInCircle(std::int32_t dx, std::int32_t dy, std::int32_t radius);

// The arcsine as atan(x / sqrt(1 - x*x)), with exactly +1 and -1 replaced by +-0.999999.
double ArcSin(double x);

}  // namespace qbx
