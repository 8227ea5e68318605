// Painting of the jog wheel: the border disc (121 x 121), a plain grey disc shaded lighter
// toward the lower right, and the nine wheel frames (100 x 100), each a grey disc with a
// darker rim and eight light grip dots 45 degrees apart, frame k the first turned k x 5
// degrees counter-clockwise. The wheel's shading depends only on the distance from its
// centre, so that a frame is the first turned as a whole. White outside the discs: the mask.
#pragma once

#include <cmath>

#include "common/Picture.h"
#include "tools/artwork/Thumbs.h"

namespace qbx::artwork {

constexpr int kWheelPx = 100;
constexpr int kWheelBorderPx = 121;
constexpr double kWheelRadiusPx = 49.5;
constexpr int kWheelFrames = 9;
constexpr double kWheelFrameDegrees = 5;  // counter-clockwise, frame to frame
constexpr int kWheelGrips = 8;
constexpr double kGripCircleRadiusPx = 35.5;
constexpr double kGripDotRadiusPx = 2.4;
constexpr double kFirstGripDegrees = 22.5;  // in the first frame, from the right
constexpr double kWheelRimPx = 5;           // the darker ring inside the outline
constexpr Pixel kWheelMask = kWhite;
constexpr Pixel kWheelOutline = Grey(56);
constexpr Pixel kGripDot = Grey(236);

// The grey of the wheel at d pixels from its centre: a little darker toward the rim, then
// the darker rim and its outline; never white.
inline Pixel WheelShade(double d) {
  if (d > kWheelRadiusPx - 1.2) return kWheelOutline;
  if (d > kWheelRadiusPx - kWheelRimPx) return Grey(118);
  const double r = d / kWheelRadiusPx;
  return Grey(static_cast<int>(std::lround(184 - 28 * r * r)));
}

// On a grip dot of the frame turned by turn_deg: the pixel's centre (dx, dy) pixels from
// the wheel's centre, y upward, lies within a dot's radius of a grip's centre.
inline bool OnGripDot(double dx, double dy, double turn_deg) {
  constexpr double kDegree = 3.14159265358979323846 / 180;
  for (int g = 0; g < kWheelGrips; ++g) {
    const double a = (kFirstGripDegrees + turn_deg + 45.0 * g) * kDegree;
    const double gx = kGripCircleRadiusPx * std::cos(a), gy = kGripCircleRadiusPx * std::sin(a);
    if (std::hypot(dx - gx, dy - gy) <= kGripDotRadiusPx) return true;
  }
  return false;
}

// Frame k (0 to 8): the disc across the picture with its grips turned k x 5 degrees.
inline Picture PaintWheelFrame(int k) {
  Picture picture = BlankPicture(kWheelPx, kWheelPx);
  constexpr double kCentre = kWheelPx / 2.0;
  for (int y = 0; y < kWheelPx; ++y)
    for (int x = 0; x < kWheelPx; ++x) {
      const double dx = x + 0.5 - kCentre, dy = kCentre - (y + 0.5);
      const double d = std::hypot(dx, dy);
      Pixel p = kWheelMask;
      if (d <= kWheelRadiusPx)
        p = OnGripDot(dx, dy, k * kWheelFrameDegrees) ? kGripDot : WheelShade(d);
      Put(picture, x, y, p);
    }
  return picture;
}

// The border disc: filling the picture, from a darker grey at the upper left to a lighter
// one at the lower right; white outside.
inline Picture PaintWheelBorder() {
  Picture picture = BlankPicture(kWheelBorderPx, kWheelBorderPx);
  constexpr double kCentre = kWheelBorderPx / 2.0;
  constexpr int kDiagonal = 2 * (kWheelBorderPx - 1);
  for (int y = 0; y < kWheelBorderPx; ++y)
    for (int x = 0; x < kWheelBorderPx; ++x) {
      const double d = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      Put(picture, x, y, d > kCentre ? kWheelMask : Grey(112 + (x + y) * 104 / kDiagonal));
    }
  return picture;
}

}  // namespace qbx::artwork
