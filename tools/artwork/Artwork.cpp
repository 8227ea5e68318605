// The artwork program: paints every picture and cursor that the controls carry and
// writes them below an output folder, one folder per control; given a second folder, it
// also writes there the toolbox picture of each control, <control>.bmp:
//
//   quorbelantix-artwork <output-dir> [<toolbox-dir>]
//
// The output is the same, byte for byte, on every run; assets/ holds what it writes to
// the first folder, library/toolbox/ what it writes to the second.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artwork/Formats.h"
#include "tools/artwork/HandCursor.h"
#include "tools/artwork/Knob.h"
#include "tools/artwork/Pad.h"
#include "tools/artwork/Thumbs.h"
#include "tools/artwork/Toolbox.h"
#include "tools/artwork/Wheel.h"

namespace qbx::artwork {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The normal (1) and pressed (2) picture of a thumb as <list>1.bmp and <list>2.bmp.
void WriteThumbPair(const fs::path& folder, const std::string& list, const ThumbStyle& style) {
  WriteFile(folder / (list + "1.bmp"), EncodeBmp8(PaintThumb(style, false)));
  WriteFile(folder / (list + "2.bmp"), EncodeBmp8(PaintThumb(style, true)));
}

// The one picture of a list as <list>1.bmp, 24 bits a pixel.
void WriteThumb24(const fs::path& folder, const std::string& list, const Picture& picture) {
  WriteFile(folder / (list + "1.bmp"), EncodeBmp24(picture));
}

void WriteHandCursor(const fs::path& folder, HandMark mark) {
  WriteFile(folder / "HandCursor.cur", EncodeCursor(PaintHandCursor(mark)));
}

// The grey scheme of the slider thumbs (grey levels 0 to 255).
constexpr BevelColours kOuterBevel{kWhite, Grey(64)};
constexpr BevelColours kInnerBevel{Grey(228), Grey(128)};
constexpr BevelColours kWellBevel{Grey(244), Grey(96)};
constexpr int kFaceLightLevel = 212;   // left column of the face
constexpr int kFaceDarkLevel = 150;    // right column
constexpr int kSunkShadowLevels = 28;  // the pressed well's face is this much darker

constexpr int kThumbWidthPx = 16;
constexpr int kSmallThumbHeightPx = 10;
constexpr int kBigThumbHeightPx = 16;

Shading FaceAcross(int width_px) { return {0, width_px - 1, kFaceLightLevel, kFaceDarkLevel}; }
Shading FaceDown(int height_px) {
  return {0, height_px - 1, kFaceLightLevel, kFaceDarkLevel, /*down=*/true};
}

// HorSliderVer01: ilMain, the small thumb (16 x 10 pixels) with a black-and-white chequer;
// ilBig, the big thumb (16 x 16 pixels) with vertical ribs; the hand with left-right arrows.
// Rectangles are in pixels, both corners included; each well leaves one row or column of
// face between it and the outer bevel.
void PaintHorSliderVer01(const fs::path& out) {
  const fs::path folder = out / "HorSliderVer01";
  const ThumbStyle small{
      .width_px = kThumbWidthPx,
      .height_px = kSmallThumbHeightPx,
      .rings = {kOuterBevel},
      .face = FaceAcross(kThumbWidthPx),
      .well = {4, 2, 11, 7},
      .well_bevel = kWellBevel,
      .sunk_shadow = kSunkShadowLevels,
      .grip = {Grip::Kind::Chequer, {5, 3, 10, 6}, {kWhite, kBlack}},
  };
  const ThumbStyle big{
      .width_px = kThumbWidthPx,
      .height_px = kBigThumbHeightPx,
      .rings = {kOuterBevel, kInnerBevel},
      .face = FaceAcross(kThumbWidthPx),
      .well = {3, 3, 12, 12},
      .well_bevel = kWellBevel,
      .sunk_shadow = kSunkShadowLevels,
      .grip = {Grip::Kind::VerticalRibs, {5, 5, 10, 10}, {kWhite, Grey(80)}, 2},
  };
  WriteThumbPair(folder, "ilMain", small);
  WriteThumbPair(folder, "ilBig", big);
  WriteHandCursor(folder, HandMark::LeftRight);
}

// The hand cursors of the round buttons: PlayButtonsVer01 points, VolumeButtonVer01 and
// StepButtonVer01 turn (the circular-arrows mark).
void PaintRoundButtonCursors(const fs::path& out) {
  WriteHandCursor(out / "PlayButtonsVer01", HandMark::None);
  WriteHandCursor(out / "VolumeButtonVer01", HandMark::CircularArrows);
  WriteHandCursor(out / "StepButtonVer01", HandMark::CircularArrows);
}

// PlayButtonsVer01: ilMain, the pad at rest (100 x 100); ilBig, the pad inside its ring
// border (121 x 121); ilDown, the pressed look of buttons 1 to 5 (100 x 100). All 8-bit,
// white outside what they show.
void PaintPlayButtonsVer01(const fs::path& out) {
  const fs::path folder = out / "PlayButtonsVer01";
  WriteFile(folder / "ilMain1.bmp", EncodeBmp8(PaintPadFace()));
  WriteFile(folder / "ilBig1.bmp", EncodeBmp8(PaintPadBordered()));
  constexpr PadButton kButtons[] = {PadButton::Play, PadButton::Next, PadButton::Record,
                                    PadButton::Previous, PadButton::Stop};
  for (PadButton b : kButtons)
    WriteFile(folder / ("ilDown" + std::to_string(static_cast<int>(b)) + ".bmp"),
              EncodeBmp8(PaintPadPressed(b)));
}

// VolumeButtonVer01: ilMain, the plain face (100 x 100); ilBig, the face inside its ring
// border (121 x 121), both 8-bit and white outside; ilInd, the twelve dots (9 x 9), 4-bit
// on black.
void PaintVolumeButtonVer01(const fs::path& out) {
  const fs::path folder = out / "VolumeButtonVer01";
  WriteFile(folder / "ilMain1.bmp", EncodeBmp8(PaintKnobFace()));
  WriteFile(folder / "ilBig1.bmp", EncodeBmp8(PaintKnobBordered()));
  for (int i = 0; i < 12; ++i)
    WriteFile(folder / ("ilInd" + std::to_string(i + 1) + ".bmp"),
              EncodeBmp4(PaintKnobDot(kDotColours[i])));
}

// StepButtonVer01: ilBorder, the border disc (121 x 121); ilMain, the nine wheel frames
// (100 x 100), frame k + 1 the first turned k x 5 degrees counter-clockwise. All 8-bit, white
// outside the discs. Its cursor is the round buttons' turning hand.
void PaintStepButtonVer01(const fs::path& out) {
  const fs::path folder = out / "StepButtonVer01";
  WriteFile(folder / "ilBorder1.bmp", EncodeBmp8(PaintWheelBorder()));
  for (int k = 0; k < kWheelFrames; ++k)
    WriteFile(folder / ("ilMain" + std::to_string(k + 1) + ".bmp"), EncodeBmp8(PaintWheelFrame(k)));
}

// The toolbox pictures of the ten controls, 24-bit BMP files.
void PaintToolbox(const fs::path& folder) {
  for (const ToolboxPicture& picture : kToolboxPictures)
    WriteFile(folder / (std::string(picture.control) + ".bmp"), EncodeBmp24(picture.paint()));
}

// VolumeButtonVer02 draws its face with lines and boxes: only its cursor is artwork, the
// plain pointing hand.
void PaintVolumeButtonVer02(const fs::path& out) {
  WriteHandCursor(out / "VolumeButtonVer02", HandMark::None);
}

// VertSliderVer01: the vertical twin. ilMain, the small thumb (10 x 16 pixels), and ilBig,
// the big one (16 x 16), both shaded from light at the top to dark at the bottom with a
// grip of three horizontal ribs: black on white in the small thumb, light grey in the
// big one. The hand with up-down arrows.
void PaintVertSliderVer01(const fs::path& out) {
  const fs::path folder = out / "VertSliderVer01";
  constexpr int kSmallThumbWidthPx = 10;
  constexpr int kThumbHeightPx = 16;
  const ThumbStyle small{
      .width_px = kSmallThumbWidthPx,
      .height_px = kThumbHeightPx,
      .rings = {kOuterBevel},
      .face = FaceDown(kThumbHeightPx),
      .well = {2, 3, 7, 12},
      .well_bevel = kWellBevel,
      .sunk_shadow = kSunkShadowLevels,
      .grip = {Grip::Kind::HorizontalRibs, {3, 5, 6, 10}, {kWhite, kBlack}, 2},
  };
  const ThumbStyle big{
      .width_px = kBigThumbHeightPx,
      .height_px = kThumbHeightPx,
      .rings = {kOuterBevel, kInnerBevel},
      .face = FaceDown(kThumbHeightPx),
      .well = {3, 3, 12, 12},
      .well_bevel = kWellBevel,
      .sunk_shadow = kSunkShadowLevels,
      .grip = {Grip::Kind::HorizontalRibs, {5, 5, 10, 10}, {Grey(240), Grey(176)}, 2},
  };
  WriteThumbPair(folder, "ilMain", small);
  WriteThumbPair(folder, "ilBig", big);
  WriteHandCursor(folder, HandMark::UpDown);
}

// The grooved sliders' thumbs: a raised frame (white top row and left column, light grey
// face, dark grey and then black along the right and bottom edges) round a magenta window.
constexpr Pixel kMaskMagenta = 0xFF00FF;
constexpr Pixel kFaceGrey = Grey(192);
constexpr Pixel kDarkGrey = Grey(128);

WindowThumbStyle FramedThumb(int width_px, int height_px, Rect window, Axis marks) {
  return {.width_px = width_px,
          .height_px = height_px,
          .face = kFaceGrey,
          .light = kWhite,
          .dark = kDarkGrey,
          .edge = kBlack,
          .window = window,
          .marks = marks,
          .mark_line = kWhite,
          .mark = kBlack,
          .mask = kMaskMagenta};
}

// HorSliderVer02: the 13 x 15 thumb, its window 7 x 5 pixels (columns 3 to 9, rows 5 to 9)
// between white rows 4 and 10 marked at column 6; the hand with left-right arrows.
void PaintHorSliderVer02(const fs::path& out) {
  const fs::path folder = out / "HorSliderVer02";
  WriteThumb24(folder, "ilMain",
               PaintWindowThumb(FramedThumb(13, 15, {3, 5, 9, 9}, Axis::Horizontal)));
  WriteHandCursor(folder, HandMark::LeftRight);
}

// VertSliderVer02: the 15 x 13 thumb, its window 5 x 7 pixels (columns 5 to 9, rows 3 to 9)
// between white columns 4 and 10 marked at row 6; the hand with up-down arrows.
void PaintVertSliderVer02(const fs::path& out) {
  const fs::path folder = out / "VertSliderVer02";
  WriteThumb24(folder, "ilMain",
               PaintWindowThumb(FramedThumb(15, 13, {5, 3, 9, 9}, Axis::Vertical)));
  WriteHandCursor(folder, HandMark::UpDown);
}

}  // namespace
}  // namespace qbx::artwork

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <output-dir> [<toolbox-dir>]\n", argv[0]);
    return 2;
  }
  try {
    qbx::artwork::PaintHorSliderVer01(argv[1]);
    qbx::artwork::PaintRoundButtonCursors(argv[1]);
    qbx::artwork::PaintPlayButtonsVer01(argv[1]);
    qbx::artwork::PaintVolumeButtonVer01(argv[1]);
    qbx::artwork::PaintStepButtonVer01(argv[1]);
    qbx::artwork::PaintVolumeButtonVer02(argv[1]);
    qbx::artwork::PaintVertSliderVer01(argv[1]);
    qbx::artwork::PaintHorSliderVer02(argv[1]);
    qbx::artwork::PaintVertSliderVer02(argv[1]);
    if (argc == 3) qbx::artwork::PaintToolbox(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
