// Painting of the toolbox pictures: one small picture per control, 16 x 15 pixels on a
// magenta background that the toolbox shows through. Every figure keeps hard edges (a
// pixel is figure or background, never a blend of both) and lies in the first 15
// columns, centred on pixel (7, 7), so that the horizontal twin of a vertical figure is
// its mirror image across the diagonal. Light falls from the upper left.
#pragma once

#include <cmath>
#include <string_view>

#include "tools/artwork/Thumbs.h"

namespace qbx::artwork {

constexpr int kToolboxWidthPx = 16;
constexpr int kToolboxHeightPx = 15;
constexpr Pixel kToolboxBackground = 0xFF00FF;  // magenta

constexpr int kToolboxCentreX = 7;  // pixels
constexpr int kToolboxCentreY = 7;

constexpr Pixel Rgb(int red, int green, int blue) {
  return (static_cast<Pixel>(red) << 16) | (static_cast<Pixel>(green) << 8) |
         static_cast<Pixel>(blue);
}

// The grey scheme of the toolbox figures (grey levels 0 to 255).
constexpr Pixel kToolboxFace = Grey(192);
constexpr Pixel kToolboxShadow = Grey(128);
constexpr Pixel kToolboxLight = kWhite;
constexpr BevelColours kRaised{kToolboxLight, kToolboxShadow};
constexpr BevelColours kSunken{kToolboxShadow, kToolboxLight};
constexpr BevelColours kOutline{kBlack, kBlack};

inline Picture ToolboxCanvas() {
  Picture picture = BlankPicture(kToolboxWidthPx, kToolboxHeightPx);
  picture.pixels.assign(picture.pixels.size(), kToolboxBackground);
  return picture;
}

// A raised block: black outline, one-pixel bevel inside it, face in the middle.
inline void DrawBlock(Picture& picture, Rect r) {
  FillRect(picture, r, kToolboxFace);
  DrawBevel(picture, r, kOutline);
  DrawBevel(picture, r.Inset(1), kRaised);
}

inline Picture MirroredAcrossDiagonal(const Picture& picture) {
  Picture out = ToolboxCanvas();
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (x < out.height && y < out.width) Put(out, y, x, picture.At(x, y));
  return out;
}

// ---- Round figures ------------------------------------------------------------------

// Squared distance in pixels from the figures' centre.
inline int DistanceSquared(int x, int y) {
  const int dx = x - kToolboxCentreX, dy = y - kToolboxCentreY;
  return dx * dx + dy * dy;
}

// A disc of radius_px about the centre; r² + r rather than r² rounds its outline: the
// pixels at the end of each axis do not stick out alone.
inline bool InDisc(int x, int y, int radius_px) {
  return DistanceSquared(x, y) <= radius_px * radius_px + radius_px;
}

// A pixel of the disc with a neighbour (left, right, above or below) outside it.
inline bool OnRim(int x, int y, int radius_px) {
  return InDisc(x, y, radius_px) && (!InDisc(x - 1, y, radius_px) || !InDisc(x + 1, y, radius_px) ||
                                     !InDisc(x, y - 1, radius_px) || !InDisc(x, y + 1, radius_px));
}

constexpr int kKnobRadiusPx = 7;

// The grey knob: a black rim, inside it a white highlight on the upper left and a shadow
// on the lower right, and a face that darkens from the upper left to the lower right.
inline Picture PaintKnob() {
  constexpr int kFaceLevel = 192;  // at the centre
  constexpr int kFaceStep = 4;     // grey levels per pixel along the diagonal
  Picture picture = ToolboxCanvas();
  for (int y = 0; y < kToolboxHeightPx; ++y) {
    for (int x = 0; x < kToolboxWidthPx; ++x) {
      if (!InDisc(x, y, kKnobRadiusPx)) continue;
      const int diagonal = (x - kToolboxCentreX) + (y - kToolboxCentreY);  // < 0: upper left
      Pixel p = Grey(kFaceLevel - kFaceStep * diagonal);
      if (OnRim(x, y, kKnobRadiusPx - 1)) {
        if (diagonal < -2) p = kToolboxLight;
        if (diagonal > 2) p = kToolboxShadow;
      }
      if (OnRim(x, y, kKnobRadiusPx)) p = kBlack;
      Put(picture, x, y, p);
    }
  }
  return picture;
}

// StepButtonVer01: the knob with grip marks, a black notch cut into the rim at every
// eighth of a turn (two pixels deep along the axes, one on the diagonals).
inline Picture PaintStepButtonVer01Toolbox() {
  struct Notch {
    int dx, dy;  // pixels from the centre
  };
  constexpr Notch kNotches[] = {
      {0, -6}, {0, -5}, {6, 0},  {5, 0}, {0, 6},  {0, 5},
      {-6, 0}, {-5, 0}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4},
  };
  Picture picture = PaintKnob();
  for (const Notch& n : kNotches)
    Put(picture, kToolboxCentreX + n.dx, kToolboxCentreY + n.dy, kBlack);
  return picture;
}

// VolumeButtonVer01: the knob with a green indicator dot at its lower left.
inline Picture PaintVolumeButtonVer01Toolbox() {
  constexpr Pixel kDotLight = Rgb(0, 255, 0);
  constexpr Pixel kDotDark = Rgb(0, 128, 0);
  constexpr Rect kDot{3, 9, 4, 10};  // pixels, both corners included
  Picture picture = PaintKnob();
  FillRect(picture, kDot, kDotLight);
  Put(picture, kDot.right, kDot.bottom, kDotDark);
  return picture;
}

// PlayButtonsVer01: the knob cut by its two diagonals in black, with a small grey
// circle outlined in black over their crossing.
inline Picture PaintPlayButtonsVer01Toolbox() {
  constexpr int kCircleRadiusPx = 3;
  Picture picture = PaintKnob();
  for (int y = 0; y < kToolboxHeightPx; ++y) {
    for (int x = 0; x < kToolboxWidthPx; ++x) {
      const int dx = x - kToolboxCentreX, dy = y - kToolboxCentreY;
      if ((dx == dy || dx == -dy) && InDisc(x, y, kKnobRadiusPx)) Put(picture, x, y, kBlack);
      if (InDisc(x, y, kCircleRadiusPx))
        Put(picture, x, y, OnRim(x, y, kCircleRadiusPx) ? kBlack : kToolboxFace);
    }
  }
  return picture;
}

// CMU: a disc glowing deep pink at its centre and fading to near white at its rim; the
// colour runs with the squared distance, so the glow fills the middle and fades fast
// near the rim.
inline Picture PaintCmuToolbox() {
  constexpr int kRadiusPx = 7;
  constexpr int kCentre[3] = {255, 20, 147};  // red, green, blue: deep pink
  constexpr int kRim[3] = {255, 236, 246};    // near white
  Picture picture = ToolboxCanvas();
  constexpr double outer_squared = kRadiusPx * kRadiusPx + kRadiusPx;
  for (int y = 0; y < kToolboxHeightPx; ++y) {
    for (int x = 0; x < kToolboxWidthPx; ++x) {
      if (!InDisc(x, y, kRadiusPx)) continue;
      const double t = DistanceSquared(x, y) / outer_squared;  // 0 centre, 1 rim
      int c[3];
      for (int i = 0; i < 3; ++i)
        c[i] = static_cast<int>(std::lround(kCentre[i] + (kRim[i] - kCentre[i]) * t));
      Put(picture, x, y, Rgb(c[0], c[1], c[2]));
    }
  }
  return picture;
}

// ---- Sliders and the level bar -------------------------------------------------------

// VertSliderVer02: a thin white track edged in black down the middle, a square grey
// block on it at half height.
inline Picture PaintVertSliderVer02Toolbox() {
  constexpr Rect kTrack{6, 1, 8, 13};
  constexpr Rect kThumb{4, 4, 10, 10};
  Picture picture = ToolboxCanvas();
  FillRect(picture, kTrack, kWhite);
  DrawBevel(picture, kTrack, kOutline);
  DrawBlock(picture, kThumb);
  return picture;
}

// HorSliderVer02: the same track and block, lying.
inline Picture PaintHorSliderVer02Toolbox() {
  return MirroredAcrossDiagonal(PaintVertSliderVer02Toolbox());
}

// VertSliderVer01: a grey bar outlined in black down the middle, a long block lying
// across it at half height with a black grip line along its length.
inline Picture PaintVertSliderVer01Toolbox() {
  constexpr Rect kBar{5, 0, 9, 14};
  constexpr Rect kThumb{1, 5, 13, 9};
  Picture picture = ToolboxCanvas();
  FillRect(picture, kBar, kToolboxShadow);
  DrawBevel(picture, kBar, kOutline);
  DrawBlock(picture, kThumb);
  for (int x = kThumb.left + 3; x <= kThumb.right - 3; ++x)
    Put(picture, x, kToolboxCentreY, kBlack);
  return picture;
}

// HorSliderVer01: the same bar and block, turned upright.
inline Picture PaintHorSliderVer01Toolbox() {
  return MirroredAcrossDiagonal(PaintVertSliderVer01Toolbox());
}

// VolumeButtonVer02: a wedge that rises from the lower left to the upper right, outlined
// in black and shaded light to dark, with an upright block standing at its low end.
inline Picture PaintVolumeButtonVer02Toolbox() {
  constexpr int kLeftX = 1, kRightX = 14;  // pixels
  constexpr int kBaseY = 12, kPeakY = 2;   // the bottom row and the top at the right
  constexpr Rect kThumb{2, 4, 5, 13};
  const Shading shade{kLeftX, kRightX, 224, 112};
  const auto top_at = [&](int x) {  // the wedge's top row in column x, rounded
    const int num = (kBaseY - kPeakY) * (x - kLeftX), den = kRightX - kLeftX;
    return kBaseY - (2 * num + den) / (2 * den);
  };
  const auto inside = [&](int x, int y) {
    return x >= kLeftX && x <= kRightX && y <= kBaseY && y >= top_at(x);
  };
  Picture picture = ToolboxCanvas();
  for (int y = 0; y < kToolboxHeightPx; ++y) {
    for (int x = 0; x < kToolboxWidthPx; ++x) {
      if (!inside(x, y)) continue;
      const bool edge =
          !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      Put(picture, x, y, edge ? kBlack : Grey(shade.LevelAt(x, y)));
    }
  }
  DrawBlock(picture, kThumb);
  return picture;
}

// AmpBar: a sunken frame across the middle, black inside, holding a row of lit cells:
// green, then red at the right end.
inline Picture PaintAmpBarToolbox() {
  constexpr Rect kFrame{0, 3, 14, 11};
  constexpr int kCellTop = 5, kCellBottom = 9;  // rows
  constexpr int kFirstCellX = 2, kCellPitchPx = 2, kCells = 6, kGreenCells = 4;
  constexpr Pixel kGreen = Rgb(0, 224, 0);
  constexpr Pixel kRed = Rgb(240, 0, 0);
  Picture picture = ToolboxCanvas();
  FillRect(picture, kFrame, kBlack);
  DrawBevel(picture, kFrame, kSunken);
  for (int i = 0; i < kCells; ++i) {
    const int x = kFirstCellX + i * kCellPitchPx;
    FillRect(picture, {x, kCellTop, x, kCellBottom}, i < kGreenCells ? kGreen : kRed);
  }
  return picture;
}

// ---- The ten pictures ------------------------------------------------------------------

struct ToolboxPicture {
  std::string_view control;  // the file is <control>.bmp
  Picture (*paint)();
};

// In the order of the library's class table (toolbox bitmaps 30000 to 30009).
inline constexpr ToolboxPicture kToolboxPictures[] = {
    {"CMU", PaintCmuToolbox},
    {"VolumeButtonVer02", PaintVolumeButtonVer02Toolbox},
    {"VertSliderVer02", PaintVertSliderVer02Toolbox},
    {"HorSliderVer02", PaintHorSliderVer02Toolbox},
    {"VertSliderVer01", PaintVertSliderVer01Toolbox},
    {"HorSliderVer01", PaintHorSliderVer01Toolbox},
    {"AmpBar", PaintAmpBarToolbox},
    {"StepButtonVer01", PaintStepButtonVer01Toolbox},
    {"VolumeButtonVer01", PaintVolumeButtonVer01Toolbox},
    {"PlayButtonsVer01", PaintPlayButtonsVer01Toolbox},
};

}  // namespace qbx::artwork
