// Painting of the transport pad: the face at rest (a centre disc inside a ring that the two
// diagonals cut into four sectors, each with its mark), the same face inside a ring
// border, and the pressed look of each of the five buttons. Every pixel belongs to the
// button that the pad's hit test finds at the pixel's centre, so that a pressed look
// covers exactly the pixels of its button; pixels outside the pad are white, the mask.
#pragma once

#include <cmath>
#include <cstdlib>

#include "common/Numeric.h"
#include "common/Picture.h"
#include "tools/artwork/Thumbs.h"

namespace qbx::artwork {

// The buttons by their codes; None is outside the pad.
enum class PadButton { None = 0, Play = 1, Next = 2, Record = 3, Previous = 4, Stop = 5 };

constexpr int kPadFacePx = 100;      // the plain face
constexpr int kPadBorderedPx = 121;  // the face inside its ring border
constexpr int kPadBorderPx = 10;     // the plain face's offset in the bordered one
constexpr int kPadPlayRadius = 375;  // twips: the centre disc, its edge included
constexpr int kPadFaceRadius = 690;  // twips: the ring's outer edge, included
constexpr Pixel kPadMask = kWhite;

// The button at pixel (x, y) of the plain face: the hit test at the pixel's centre, whose
// offsets from the face's centre (750 twips on each axis) are rounded ties to even.
inline PadButton PadButtonAt(int x, int y) {
  constexpr double kCentre = kPadFacePx / 2.0 * 15;  // twips
  const double dx = RoundHalfEven(x * 15 + 7.5 - kCentre);
  const double dy = RoundHalfEven(y * 15 + 7.5 - kCentre);
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= kPadPlayRadius) return PadButton::Play;
  if (d > kPadFaceRadius) return PadButton::None;
  if (std::abs(dy) < std::abs(dx)) return dx <= 0 ? PadButton::Previous : PadButton::Next;
  return dy <= 0 ? PadButton::Stop : PadButton::Record;
}

// A pixel of the button that a neighbour above, below, left or right does not share: the
// dark outline of each button, which also marks the diagonals and the disc's edge.
inline bool OnButtonEdge(int x, int y) {
  const PadButton b = PadButtonAt(x, y);
  return PadButtonAt(x - 1, y) != b || PadButtonAt(x + 1, y) != b || PadButtonAt(x, y - 1) != b ||
         PadButtonAt(x, y + 1) != b;
}

// The marks, in pixels of the plain face (centres at pixel edge coordinates): true where
// the mark of button b covers pixel (x, y).
inline bool OnMark(PadButton b, int x, int y) {
  const double cx = x + 0.5, cy = y + 0.5;  // the pixel's centre
  const auto triangle = [&](double tip_x, double base_x, double mid_y, double half) {
    const double along = (cx - base_x) / (tip_x - base_x);  // 0 at the base, 1 at the tip
    return along >= 0 && along <= 1 && std::abs(cy - mid_y) <= half * (1 - along);
  };
  const auto bar = [&](double left, double right, double mid_y, double half) {
    return cx >= left && cx <= right && std::abs(cy - mid_y) <= half;
  };
  switch (b) {
    case PadButton::Play:
      return triangle(62, 43, 50, 10);
    case PadButton::Next:  // skip forward: a triangle against a bar
      return triangle(86, 78, 50, 6) || bar(86, 88, 50, 6);
    case PadButton::Previous:  // skip back
      return triangle(14, 22, 50, 6) || bar(12, 14, 50, 6);
    case PadButton::Record:  // the dot
      return std::hypot(cx - 50, cy - 85) <= 5;
    case PadButton::Stop:  // the square
      return cx >= 45 && cx <= 55 && cy >= 10 && cy <= 20;
    case PadButton::None:
      break;
  }
  return false;
}

constexpr Pixel kPadOutline = Grey(64);
constexpr Pixel kPadMark = Grey(24);
constexpr Pixel kPadRecordDot = 0xC02020;

// The grey of button b's face at pixel (x, y): lit from the upper left at rest, the other
// way round and darker when pressed, so that it looks sunk in. The disc is a little
// lighter than the ring.
inline Pixel PadFill(PadButton b, int x, int y, bool pressed) {
  constexpr int kDiagonal = 2 * (kPadFacePx - 1);  // x + y from corner to corner
  const int along = x + y;
  if (pressed) return Grey(120 + along * 60 / kDiagonal);
  const int light = b == PadButton::Play ? 235 : 215;
  return Grey(light - along * 80 / kDiagonal);
}

// Pixel (x, y) of button b's look, at rest or pressed.
inline Pixel PadPixel(PadButton b, int x, int y, bool pressed) {
  if (OnMark(b, x, y)) return b == PadButton::Record ? kPadRecordDot : kPadMark;
  if (OnButtonEdge(x, y)) return kPadOutline;
  return PadFill(b, x, y, pressed);
}

// The whole pad at rest, 100 x 100, white outside it.
inline Picture PaintPadFace() {
  Picture picture = BlankPicture(kPadFacePx, kPadFacePx);
  for (int y = 0; y < kPadFacePx; ++y)
    for (int x = 0; x < kPadFacePx; ++x) {
      const PadButton b = PadButtonAt(x, y);
      Put(picture, x, y, b == PadButton::None ? kPadMask : PadPixel(b, x, y, false));
    }
  return picture;
}

// The pressed look of button b, 100 x 100, white everywhere else.
inline Picture PaintPadPressed(PadButton b) {
  Picture picture = BlankPicture(kPadFacePx, kPadFacePx);
  for (int y = 0; y < kPadFacePx; ++y)
    for (int x = 0; x < kPadFacePx; ++x)
      Put(picture, x, y, PadButtonAt(x, y) == b ? PadPixel(b, x, y, true) : kPadMask);
  return picture;
}

// The pad inside its ring border, 121 x 121: the plain face 10 pixels in from the top and
// left, and round it, out to the border's edge, a sunk bezel (dark at the upper left,
// light at the lower right) between two dark rings; white outside.
inline Picture PaintPadBordered() {
  const Picture face = PaintPadFace();
  Picture picture = BlankPicture(kPadBorderedPx, kPadBorderedPx);
  constexpr double kCentre = kPadBorderedPx / 2.0;  // pixels
  constexpr double kOuter = kPadBorderedPx / 2.0;   // pixels: the border's outer edge
  constexpr double kInner = kPadFaceRadius / 15.0;  // pixels: the pad's outer edge
  constexpr int kDiagonal = 2 * (kPadBorderedPx - 1);
  for (int y = 0; y < kPadBorderedPx; ++y)
    for (int x = 0; x < kPadBorderedPx; ++x) {
      const int fx = x - kPadBorderPx, fy = y - kPadBorderPx;
      const bool in_face = fx >= 0 && fy >= 0 && fx < kPadFacePx && fy < kPadFacePx;
      if (in_face && face.At(fx, fy) != kPadMask) {
        Put(picture, x, y, face.At(fx, fy));
        continue;
      }
      const double d = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      Pixel p = kPadMask;
      if (d <= kInner + 1.5 || (d > kOuter - 1 && d <= kOuter)) {
        p = kPadOutline;
      } else if (d <= kOuter) {
        p = Grey(100 + (x + y) * 80 / kDiagonal);
      }
      Put(picture, x, y, p);
    }
  return picture;
}

}  // namespace qbx::artwork
