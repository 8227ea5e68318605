// Painting of the hand cursors: a pointing hand, index finger up with its tip on the hot
// spot, white inside a black outline, and an optional small mark beside it (left-right
// arrows, up-down arrows or two curved arrows round a ring), drawn the same way.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/artwork/Formats.h"

namespace qbx::artwork {

enum class HandMark { None, LeftRight, UpDown, CircularArrows };

// The hot spot of every hand cursor: the tip of the index finger, in pixels.
constexpr int kHandHotX = 5;
constexpr int kHandHotY = 0;

// The hand, drawn pixel by pixel (at 32 x 32 and one bit a pixel every pixel counts):
// '#' black, '.' white, ' ' transparent. Its top-left corner lies on the cursor's, so
// the fingertip's left pixel is the hot spot.
constexpr std::string_view kHandRows[] = {
    "     ##          ",  //
    "    #..#         ",  //
    "    #..#         ",  //
    "    #..#         ",  //
    "    #..#         ",  //
    "    #..###       ",  //
    "    #..#..###    ",  //
    "    #..#..#..#   ",  //
    "    #..#..#..### ",  //
    " ## #..#..#..#..#",  //
    "#..##..#..#..#..#",  //
    "#...#...........#",  //
    " #..............#",  //
    " #..............#",  //
    "  #.............#",  //
    "  #............# ",  //
    "   #...........# ",  //
    "   #..........#  ",  //
    "    #.........#  ",  //
    "    #.........#  ",  //
    "    ###########  ",  //
};

inline void DrawHand(CursorImage& image) {
  for (std::size_t y = 0; y < std::size(kHandRows); ++y) {
    for (std::size_t x = 0; x < kHandRows[y].size(); ++x) {
      const char c = kHandRows[y][x];
      if (c == '#') image.Set(static_cast<int>(x), static_cast<int>(y), Ink::Black);
      if (c == '.') image.Set(static_cast<int>(x), static_cast<int>(y), Ink::White);
    }
  }
}

// A pixel position; a figure of a mark is the pixels of its white body, relative to the
// mark's origin.
struct Point {
  int x, y;
};
using Figure = std::vector<Point>;

// Stamps a figure at (ox, oy) pixels: first black on every pixel beside the body (left,
// right, above or below it), then the body white, so the outline is one pixel wide,
// arrowheads keep sharp points and parts of the body that touch join without a line.
inline void StampOutlined(CursorImage& image, const Figure& body, Point at) {
  constexpr Point kBeside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const Point& p : body)
    for (const Point& d : kBeside) image.Set(at.x + p.x + d.x, at.y + p.y + d.y, Ink::Black);
  for (const Point& p : body) image.Set(at.x + p.x, at.y + p.y, Ink::White);
}

// A double arrow along x, from x = 0 to x = length - 1 on y = 0: a one-pixel shaft with
// an arrowhead at each end, head_px columns long (1, 3, 5, ... pixels tall).
inline Figure DoubleArrowAlongX(int length, int head_px) {
  Figure body;
  for (int x = 0; x < length; ++x) {
    const int from_end = std::min(x, length - 1 - x);
    const int half_height = from_end < head_px ? from_end : 0;
    for (int y = -half_height; y <= half_height; ++y) body.push_back({x, y});
  }
  return body;
}

inline Figure Transposed(Figure figure) {
  for (Point& p : figure) std::swap(p.x, p.y);
  return figure;
}

// A ring round (0, 0) at radius_px, drawn as an octagon whose corners are cut at 45
// degrees (corner_px pixels from the square's corner along each side): at this size it
// reads rounder than a rasterised circle. One pixel wide, 8-connected.
inline Figure OctagonRing(int radius_px, int corner_px) {
  const auto inside = [&](int x, int y) {
    return std::abs(x) <= radius_px && std::abs(y) <= radius_px &&
           std::abs(x) + std::abs(y) <= 2 * radius_px - corner_px;
  };
  Figure ring;
  for (int y = -radius_px; y <= radius_px; ++y)
    for (int x = -radius_px; x <= radius_px; ++x)
      if (inside(x, y) &&
          (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
        ring.push_back({x, y});
  return ring;
}

// Two arrows running clockwise round a ring of radius_px about (0, 0): one over the top
// with its head at 3 o'clock pointing down, one under the bottom with its head at
// 9 o'clock pointing up. Each head sits on a straight stretch of the ring (the cut
// corners are short), and the ring leaves a clear gap past each tip: it drops the
// quarter-turn after the head as far in as the head's width, so the other arrow's tail
// starts well away from the tip and no head reads as a diamond.
inline Figure CircularArrows(int radius_px) {
  constexpr int kHeadPx = 3;                     // rows of each head: 5, 3 and 1 pixels wide
  constexpr int kCornerPx = 2;                   // the ring's cut corners
  const int gap_from = radius_px - kHeadPx + 1;  // pixels from the centre, along x
  Figure body;
  for (const Point& p : OctagonRing(radius_px, kCornerPx)) {
    const bool past_right_head = p.y > 0 && p.x >= gap_from;
    const bool past_left_head = p.y < 0 && p.x <= -gap_from;
    if (!past_right_head && !past_left_head) body.push_back(p);
  }
  for (int row = 0; row < kHeadPx; ++row) {
    const int half = kHeadPx - 1 - row;
    for (int dx = -half; dx <= half; ++dx) {
      body.push_back({radius_px + dx, row});
      body.push_back({-radius_px + dx, -row});
    }
  }
  return body;
}

// Where each mark lies, in pixels from the cursor's top-left corner to the mark's
// origin: the left-right arrows centred below the hand, the others below and to the
// right of it, each clear of the hand's outline.
constexpr Point kLeftRightMarkAt{3, 25};
constexpr Point kUpDownMarkAt{22, 18};
constexpr Point kCircularMarkAt{22, 24};
constexpr int kLeftRightArrowPx = 13;  // length
constexpr int kUpDownArrowPx = 11;     // length
constexpr int kArrowHeadPx = 3;        // columns of each head
constexpr int kRingRadiusPx = 5;

inline void DrawMark(CursorImage& image, HandMark mark) {
  switch (mark) {
    case HandMark::None:
      break;
    case HandMark::LeftRight:
      StampOutlined(image, DoubleArrowAlongX(kLeftRightArrowPx, kArrowHeadPx), kLeftRightMarkAt);
      break;
    case HandMark::UpDown:
      StampOutlined(image, Transposed(DoubleArrowAlongX(kUpDownArrowPx, kArrowHeadPx)),
                    kUpDownMarkAt);
      break;
    case HandMark::CircularArrows:
      StampOutlined(image, CircularArrows(kRingRadiusPx), kCircularMarkAt);
      break;
  }
}

inline CursorImage PaintHandCursor(HandMark mark) {
  CursorImage image;
  image.hot_x = kHandHotX;
  image.hot_y = kHandHotY;
  DrawHand(image);
  DrawMark(image, mark);
  return image;
}

}  // namespace qbx::artwork
