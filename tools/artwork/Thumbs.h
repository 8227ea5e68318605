// Painting of the grey, bevelled thumb blocks of the sliders: an outer bevel, a face
// shaded from light at the left to dark at the right, and an inner bevelled well in the
// middle that holds the grip (ribs or a chequer). The pressed picture sinks the well:
// its bevel is reversed and its face lies in shadow. Also the framed thumbs of the grooved
// sliders, whose window of the mask colour lets the groove show through.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/Picture.h"

namespace qbx::artwork {

// A grey pixel of level 0 (black) to 255 (white).
constexpr Pixel Grey(int level) {
  const auto v = static_cast<Pixel>(std::clamp(level, 0, 255));
  return (v << 16) | (v << 8) | v;
}

constexpr Pixel kBlack = Grey(0);
constexpr Pixel kWhite = Grey(255);

// A rectangle of pixels, both corners included.
struct Rect {
  int left, top, right, bottom;

  Rect Inset(int px) const { return {left + px, top + px, right - px, bottom - px}; }
};

inline Picture BlankPicture(int width_px, int height_px) {
  Picture picture;
  picture.width = width_px;
  picture.height = height_px;
  picture.pixels.assign(static_cast<std::size_t>(width_px) * height_px, kBlack);
  return picture;
}

inline void Put(Picture& picture, int x, int y, Pixel p) {
  if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
    picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = p;
}

// A ramp of grey from first_level at line first to last_level at line last: columns
// from left to right, or rows from the top down.
struct Shading {
  int first, last;
  int first_level, last_level;
  bool down = false;  // a ramp over the rows instead of the columns

  int LevelAt(int x, int y) const {
    const int line = down ? y : x;
    if (last == first) return first_level;
    const int num = (last_level - first_level) * (line - first);
    const int den = last - first;
    return first_level + (2 * num + (num < 0 ? -den : den)) / (2 * den);  // rounded
  }
};

// Fills the rectangle with the ramp, every level lowered by darken.
inline void FillShaded(Picture& picture, Rect r, const Shading& shading, int darken = 0) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      Put(picture, x, y, Grey(shading.LevelAt(x, y) - darken));
}

struct BevelColours {
  Pixel light;  // top row and left column
  Pixel dark;   // bottom row and right column, with the top-right and bottom-left corners

  BevelColours Reversed() const { return {dark, light}; }
};

// A one-pixel bevel ring along the rectangle's edge.
inline void DrawBevel(Picture& picture, Rect r, BevelColours c) {
  for (int x = r.left; x <= r.right; ++x) {
    Put(picture, x, r.top, c.light);
    Put(picture, x, r.bottom, c.dark);
  }
  for (int y = r.top; y <= r.bottom; ++y) {
    Put(picture, r.left, y, c.light);
    Put(picture, r.right, y, c.dark);
  }
  Put(picture, r.right, r.top, c.dark);
  Put(picture, r.left, r.bottom, c.dark);
}

enum class Axis { Vertical, Horizontal };

// Ribs across the rectangle: from its first line on, every pitch lines a rib of one
// light line followed by one dark line (columns for vertical ribs, rows for horizontal).
inline void DrawRibs(Picture& picture, Rect r, Axis axis, int pitch, BevelColours c) {
  const bool vertical = axis == Axis::Vertical;
  const int first = vertical ? r.left : r.top;
  const int last = vertical ? r.right : r.bottom;
  for (int line = first; line <= last; ++line) {
    const int phase = (line - first) % pitch;
    if (phase > 1) continue;
    const Pixel p = phase == 0 ? c.light : c.dark;
    if (vertical) {
      for (int y = r.top; y <= r.bottom; ++y) Put(picture, line, y, p);
    } else {
      for (int x = r.left; x <= r.right; ++x) Put(picture, x, line, p);
    }
  }
}

// A chequer of single pixels, even (at the top-left corner) and odd.
inline void DrawChequer(Picture& picture, Rect r, Pixel even, Pixel odd) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      Put(picture, x, y, ((x - r.left + y - r.top) % 2 == 0) ? even : odd);
}

struct Grip {
  enum class Kind { Chequer, VerticalRibs, HorizontalRibs };
  Kind kind;
  Rect area;
  BevelColours colours;  // ribs: light and dark line; chequer: even and odd pixel
  int pitch = 2;         // ribs: lines from one rib to the next
};

struct ThumbStyle {
  int width_px, height_px;
  std::vector<BevelColours> rings;  // outer bevel rings, outermost first
  Shading face;
  Rect well;                // the inner bevelled middle, its bevel included
  BevelColours well_bevel;  // raised; the pressed picture reverses it
  int sunk_shadow;          // grey levels by which the pressed well's face is darker
  Grip grip;
};

inline void DrawGrip(Picture& picture, const Grip& grip) {
  switch (grip.kind) {
    case Grip::Kind::Chequer:
      DrawChequer(picture, grip.area, grip.colours.light, grip.colours.dark);
      break;
    case Grip::Kind::VerticalRibs:
      DrawRibs(picture, grip.area, Axis::Vertical, grip.pitch, grip.colours);
      break;
    case Grip::Kind::HorizontalRibs:
      DrawRibs(picture, grip.area, Axis::Horizontal, grip.pitch, grip.colours);
      break;
  }
}

inline Picture PaintThumb(const ThumbStyle& style, bool pressed) {
  Picture picture = BlankPicture(style.width_px, style.height_px);
  Rect r{0, 0, style.width_px - 1, style.height_px - 1};
  FillShaded(picture, r, style.face);
  for (const BevelColours& ring : style.rings) {
    DrawBevel(picture, r, ring);
    r = r.Inset(1);
  }
  FillShaded(picture, style.well.Inset(1), style.face, pressed ? style.sunk_shadow : 0);
  DrawBevel(picture, style.well, pressed ? style.well_bevel.Reversed() : style.well_bevel);
  DrawGrip(picture, style.grip);
  return picture;
}

// ---- Framed thumbs with a window --------------------------------------------------

// A raised 3-D frame round a face of one grey, with a window of the mask colour through
// which the groove shows when the thumb is drawn transparent. The lines just outside the
// window on its long sides (the rows above and below it, or the columns left and right
// of it) are white with a black mark at the window's centre.
struct WindowThumbStyle {
  int width_px, height_px;
  Pixel face;
  Pixel light;      // top row and left column
  Pixel dark;       // the inner ring's right column and bottom row
  Pixel edge;       // the outer right column and bottom row
  Rect window;      // in the mask colour
  Axis marks;       // Horizontal: rows above and below the window; Vertical: columns beside it
  Pixel mark_line;  // the lines beside the window
  Pixel mark;       // their centre pixel
  Pixel mask;
};

inline void FillRect(Picture& picture, Rect r, Pixel p) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) Put(picture, x, y, p);
}

// The two lines beside the window, each with its centre mark.
inline void DrawWindowMarks(Picture& picture, const WindowThumbStyle& s) {
  const Rect w = s.window;
  if (s.marks == Axis::Horizontal) {
    const int centre = (w.left + w.right) / 2;
    for (const int y : {w.top - 1, w.bottom + 1}) {
      FillRect(picture, {w.left, y, w.right, y}, s.mark_line);
      Put(picture, centre, y, s.mark);
    }
  } else {
    const int centre = (w.top + w.bottom) / 2;
    for (const int x : {w.left - 1, w.right + 1}) {
      FillRect(picture, {x, w.top, x, w.bottom}, s.mark_line);
      Put(picture, x, centre, s.mark);
    }
  }
}

inline Picture PaintWindowThumb(const WindowThumbStyle& s) {
  Picture picture = BlankPicture(s.width_px, s.height_px);
  const int right = s.width_px - 1, bottom = s.height_px - 1;
  FillRect(picture, {0, 0, right, bottom}, s.face);
  FillRect(picture, {0, 0, right, 0}, s.light);
  FillRect(picture, {0, 0, 0, bottom}, s.light);
  FillRect(picture, {right - 1, 1, right - 1, bottom - 1}, s.dark);
  FillRect(picture, {1, bottom - 1, right - 1, bottom - 1}, s.dark);
  FillRect(picture, {right, 0, right, bottom}, s.edge);
  FillRect(picture, {0, bottom, right, bottom}, s.edge);
  DrawWindowMarks(picture, s);
  FillRect(picture, s.window, s.mask);
  return picture;
}

}  // namespace qbx::artwork
