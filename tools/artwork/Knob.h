// Painting of the volume knob: its face, a grey disc lit from the upper left with no mark
// on it, alone (100 x 100) or inside a ring border (121 x 121), white outside; and the
// twelve indicator dots (9 x 9 on black), each a round dot of its colour with a white
// highlight at its upper left and a grey shadow along its lower right.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/Picture.h"
#include "tools/artwork/Thumbs.h"

namespace qbx::artwork {

constexpr int kKnobFacePx = 100;      // the plain face
constexpr int kKnobBorderedPx = 121;  // the face inside its ring border
constexpr double kKnobDiscRadiusPx = 49.5;
constexpr Pixel kKnobMask = kWhite;
constexpr Pixel kKnobOutline = Grey(72);

// The grey of the disc at a pixel whose centre lies (dx, dy) pixels from the disc's
// centre: lit from the upper left like a dome, a little darker toward the rim; never
// white, so that the face holds no mask pixel.
inline Pixel KnobShade(double dx, double dy) {
  const double toward_light = -(dx + dy) / (std::sqrt(2.0) * kKnobDiscRadiusPx);  // -1 to 1
  const double rim = std::hypot(dx, dy) / kKnobDiscRadiusPx;                      // 0 to 1
  const double level = 178 + 52 * toward_light - 24 * rim * rim;
  return Grey(static_cast<int>(std::lround(std::clamp(level, 60.0, 236.0))));
}

// The disc centred at (c, c) pixels of a picture size_px square: its outer pixel ring in
// the outline grey, the rest shaded; pixels outside it keep what the picture holds.
inline void PaintKnobDisc(Picture& picture, double c) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double d = std::hypot(dx, dy);
      if (d > kKnobDiscRadiusPx) continue;
      Put(picture, x, y, d > kKnobDiscRadiusPx - 1.2 ? kKnobOutline : KnobShade(dx, dy));
    }
}

// The plain face: the disc across the picture, white in the corners.
inline Picture PaintKnobFace() {
  Picture picture = BlankPicture(kKnobFacePx, kKnobFacePx);
  std::fill(picture.pixels.begin(), picture.pixels.end(), kKnobMask);
  PaintKnobDisc(picture, kKnobFacePx / 2.0);
  return picture;
}

// The bordered face: round the same disc, centred in the picture, a ring out to the
// picture's edge (11 pixels), sunk into the panel (dark at the upper left, light at the
// lower right) between two dark rings; white outside.
inline Picture PaintKnobBordered() {
  Picture picture = BlankPicture(kKnobBorderedPx, kKnobBorderedPx);
  std::fill(picture.pixels.begin(), picture.pixels.end(), kKnobMask);
  constexpr double kCentre = kKnobBorderedPx / 2.0;
  constexpr double kOuter = kKnobBorderedPx / 2.0;
  constexpr int kDiagonal = 2 * (kKnobBorderedPx - 1);
  for (int y = 0; y < kKnobBorderedPx; ++y)
    for (int x = 0; x < kKnobBorderedPx; ++x) {
      const double d = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      if (d > kOuter) continue;
      const bool edge = d > kOuter - 1 || d <= kKnobDiscRadiusPx + 1;
      Put(picture, x, y, edge ? kKnobOutline : Grey(96 + (x + y) * 96 / kDiagonal));
    }
  PaintKnobDisc(picture, kCentre);
  return picture;
}

// The dot pictures, 9 x 9 on black, the mask. The dot is a 5 x 5 square without its
// corners (21 pixels) on columns and rows 1 to 5, its three pixels nearest the upper left
// white; the shadow is the same shape moved two pixels right and down, where the dot does
// not cover it (14 pixels): together they span pixels 1 to 7 round pixel (4, 4).
constexpr int kDotPx = 9;
constexpr Pixel kDotMask = kBlack;
constexpr Pixel kDotShadow = Grey(128);

// On the 5 x 5 square without corners whose top-left pixel is (left, top).
inline bool OnRoundSquare(int x, int y, int left, int top) {
  const int u = x - left, v = y - top;
  if (u < 0 || v < 0 || u > 4 || v > 4) return false;
  return !((u == 0 || u == 4) && (v == 0 || v == 4));
}

inline Picture PaintKnobDot(Pixel colour) {
  Picture picture = BlankPicture(kDotPx, kDotPx);  // black
  for (int y = 0; y < kDotPx; ++y)
    for (int x = 0; x < kDotPx; ++x) {
      if (OnRoundSquare(x, y, 1, 1)) {
        const bool highlight = (x == 2 && y == 2) || (x == 3 && y == 2) || (x == 2 && y == 3);
        Put(picture, x, y, highlight ? kWhite : colour);
      } else if (OnRoundSquare(x, y, 3, 3)) {
        Put(picture, x, y, kDotShadow);
      }
    }
  return picture;
}

// The colours of the twelve dots, by IndColor: each odd one bright, the even one after it
// the same with every full channel at 128. Pixels 0x00RRGGBB.
constexpr Pixel kDotColours[12] = {
    0x00FF00, 0x008000,  // lime, green
    0xFF0000, 0x800000,  // red, maroon
    0xFFFF00, 0x808000,  // yellow, olive
    0x00FFFF, 0x008080,  // aqua, teal
    0x0000FF, 0x000080,  // blue, navy
    0xFF00FF, 0x800080,  // fuchsia, purple
};

}  // namespace qbx::artwork
