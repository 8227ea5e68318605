// VolumeButtonVer02 drawing: every pixel of the face in each of the eight layouts (the
// three ramp lines, the raised thumb with its one-pixel quirks, the background that Cls
// leaves), the thumb position for a shown value, and thumbs beyond the ramp's ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sliders/VolumeButtonVer02Harness.h"

namespace qbx {
namespace {

using namespace wedge_test;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// ---------------------------------------------------------------------------------------
// The expected face

struct TwipLine {
  double x1, y1, x2, y2;
  OLE_COLOR color;
};

// The ramp of each style: flat side, tall edge at the Max end, slope (twips).
const TwipLine kRampLines[8][3] = {
    {{0, 255, 735, 255, k3DHighlight},
     {735, 255, 735, 45, k3DHighlight},
     {735, 45, 0, 240, kButtonShadow}},
    {{0, 45, 735, 45, kButtonShadow},
     {735, 255, 735, 45, k3DHighlight},
     {0, 45, 735, 240, k3DHighlight}},
    {{0, 255, 735, 255, k3DHighlight},
     {0, 255, 0, 45, kButtonShadow},
     {0, 45, 735, 240, kButtonShadow}},
    {{0, 45, 735, 45, kButtonShadow},
     {0, 255, 0, 45, kButtonShadow},
     {735, 60, 0, 255, k3DHighlight}},
    {{255, 0, 255, 735, k3DHighlight},
     {255, 0, 45, 0, kButtonShadow},
     {45, 0, 240, 735, kButtonShadow}},
    {{45, 0, 45, 735, kButtonShadow},
     {255, 0, 45, 0, kButtonShadow},
     {60, 735, 255, 0, k3DHighlight}},
    {{255, 0, 255, 735, k3DHighlight},
     {255, 735, 45, 735, k3DHighlight},
     {60, 735, 255, 0, kButtonShadow}},
    {{45, 0, 45, 735, kButtonShadow},
     {255, 735, 45, 735, k3DHighlight},
     {45, 0, 240, 735, k3DHighlight}},
};

bool Horizontal(std::int32_t style) { return style >= 0 && style <= 3; }

// A face of the control's size in the background colour.
Surface Blank(const Surface& like, OLE_COLOR back) {
  Surface s;
  s.SetSize(like.Width(), like.Height(), back);
  return s;
}

// The raised thumb, pixel by pixel, with its leading edge at pixel p along the ramp. The
// horizontal one is 10 x 21 pixels: left column and top row in highlight, right column
// and bottom row in shadow, except the bottom-left corner (highlight: the bottom line
// stops short of it) and the top-right one (shadow). The vertical one is 21 x 10 pixels
// with the same look: its top-right corner is shadow, its bottom-left highlight.
void PaintThumb(Face& f, bool horizontal, int p) {
  const auto put = [&](int along, int across, OLE_COLOR c) {
    f.Put(horizontal ? along : across, horizontal ? across : along, c);
  };
  // Horizontal: along is x, across is y; vertical: along is y, across is x. In both, the
  // highlight edges are the leading one (along = p) and across = 0, the shadow edges the
  // trailing one (along = p + 9) and across = 20.
  for (int along = p; along <= p + 9; ++along) {
    for (int across = 0; across <= 20; ++across) {
      const bool leading = along == p, trailing = along == p + 9;
      const bool near = across == 0, far = across == 20;
      OLE_COLOR c = kButtonFace;
      if (leading || near) c = k3DHighlight;
      if (trailing || far) c = kButtonShadow;
      if (horizontal && leading && far) c = k3DHighlight;     // bottom-left corner
      if (!horizontal && near && trailing) c = k3DHighlight;  // bottom-left corner
      put(along, across, c);
    }
  }
}

// The whole face: the background, the ramp of style, and the thumb at position p.
Face ExpectedFace(const Surface& like, std::int32_t style, int p, OLE_COLOR back = kContainerBack) {
  Surface ramp = Blank(like, back);
  for (const TwipLine& l : kRampLines[style]) ramp.Line(l.x1, l.y1, l.x2, l.y2, l.color);
  Face f(like, back);
  f.Copy(ramp);
  PaintThumb(f, Horizontal(style), p);
  return f;
}

// The container's background, then a redraw in the given style with the shown value.
void ShowWithBack(Harness& h, std::int32_t style, std::int32_t value) {
  h.host.SetBackColor(kContainerBack);
  h.wedge.SetStyle(style);
  h.JumpTo(value);
}

// ---------------------------------------------------------------------------------------
// The new control

TEST(VolumeButtonVer02Face, NewControlShowsTheRampOfStyleZeroAndTheThumbAtPositionZero) {
  Harness h;
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), kLongPx);
  ASSERT_EQ(s.Height(), kShortPx);
  // The host object's own background: the control never sets it.
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, 0, 0, h.host.BackColor())));
  // The thumb box (0, 0)-(135, 300) twips: columns 0 to 9, rows 0 to 20.
  EXPECT_EQ(s.At(0, 0), s.Resolve(k3DHighlight));
  EXPECT_EQ(s.At(9, 0), s.Resolve(kButtonShadow));
  EXPECT_EQ(s.At(0, 20), s.Resolve(k3DHighlight));
  EXPECT_EQ(s.At(9, 20), s.Resolve(kButtonShadow));
  EXPECT_EQ(s.At(10, 17), s.Resolve(k3DHighlight)) << "the flat side goes on past the thumb";
  EXPECT_TRUE(h.creation_errors.empty());
}

// ---------------------------------------------------------------------------------------
// The ramp of each style, with the thumb in the middle (value 50, position 20): the whole
// face, and the pixels where the lines meet, which make a mirrored style other than a
// mirror of its plain twin.

struct RampPixel {
  int x, y;
  std::optional<OLE_COLOR> color;  // nothing: the background
};

struct RampCase {
  std::int32_t style;
  std::vector<RampPixel> joints;
};

// A case prints as its style, so the test's full name is the same in every build.
std::ostream& operator<<(std::ostream& os, const RampCase& c) { return os << "Style" << c.style; }

class VolumeButtonVer02Ramp : public ::testing::TestWithParam<RampCase> {};

TEST_P(VolumeButtonVer02Ramp, DrawsItsThreeLinesAndTheThumb) {
  const RampCase& c = GetParam();
  Harness h;
  ShowWithBack(h, c.style, 50);
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), Horizontal(c.style) ? kLongPx : kShortPx);
  ASSERT_EQ(s.Height(), Horizontal(c.style) ? kShortPx : kLongPx);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, c.style, 20)));
  for (const RampPixel& j : c.joints) {
    EXPECT_EQ(s.At(j.x, j.y), s.Resolve(j.color.value_or(kContainerBack)))
        << "style " << c.style << " at (" << j.x << ", " << j.y << ")";
  }
  EXPECT_TRUE(h.host.errors.empty());
}

constexpr OLE_COLOR H = k3DHighlight;
constexpr OLE_COLOR S = kButtonShadow;
const std::optional<OLE_COLOR> kBack;

// Pixels in columns and rows: the ramp lies in rows (columns) 3 to 17 across and 0 to 49
// along. A plain line leaves out its end point, which a later line may draw.
INSTANTIATE_TEST_SUITE_P(
    Styles, VolumeButtonVer02Ramp,
    ::testing::Values(
        // Flat side on row 17 to column 48, tall edge up column 49 to row 4, slope from
        // (49, 3) down to (1, 16): (0, 16) stays empty.
        RampCase{0,
                 {{0, 17, H},
                  {48, 17, H},
                  {49, 17, H},
                  {49, 4, H},
                  {49, 3, S},
                  {49, 2, kBack},
                  {1, 16, S},
                  {0, 16, kBack},
                  {0, 18, kBack}}},
        // Flat side on row 3, slope from (0, 3) in highlight over its first two pixels to
        // (48, 16); the top-right corner (49, 3) is nobody's end point drawn.
        RampCase{1,
                 {{0, 3, H},
                  {1, 3, H},
                  {2, 3, S},
                  {48, 3, S},
                  {49, 3, kBack},
                  {49, 4, H},
                  {49, 17, H},
                  {48, 16, H},
                  {0, 17, kBack}}},
        // Tall edge down column 0 over the flat side's first pixel; the flat side stops at
        // column 48 and the slope at (48, 16).
        RampCase{2,
                 {{0, 17, S},
                  {0, 4, S},
                  {0, 3, S},
                  {1, 17, H},
                  {48, 17, H},
                  {49, 17, kBack},
                  {48, 16, S},
                  {49, 16, kBack}}},
        // The slope starts one pixel below the flat side, at (49, 4), and ends on the tall
        // edge's last pixel, which keeps its shadow.
        RampCase{3,
                 {{0, 3, S},
                  {48, 3, S},
                  {49, 3, kBack},
                  {49, 4, H},
                  {0, 17, S},
                  {1, 17, H},
                  {0, 18, kBack}}},
        // The vertical ramps, Max at the top: tall edge along row 0.
        RampCase{4,
                 {{17, 0, S},
                  {4, 0, S},
                  {3, 0, S},
                  {17, 1, H},
                  {17, 48, H},
                  {17, 49, kBack},
                  {16, 48, S},
                  {16, 49, kBack}}},
        RampCase{5,
                 {{3, 0, S},
                  {17, 0, S},
                  {3, 48, S},
                  {3, 49, kBack},
                  {4, 49, H},
                  {17, 1, H},
                  {18, 0, kBack}}},
        // Max at the bottom: tall edge along row 49.
        // The slope ends with (17, 1) in shadow over the flat side, one pixel short of its
        // end point (17, 0).
        RampCase{6,
                 {{17, 0, H},
                  {17, 1, S},
                  {16, 1, kBack},
                  {17, 48, H},
                  {17, 49, H},
                  {5, 49, H},
                  {4, 49, S},
                  {3, 49, kBack}}},
        // The slope starts in highlight over the flat side's first two pixels.
        RampCase{7,
                 {{3, 0, H},
                  {3, 1, H},
                  {3, 2, S},
                  {3, 48, S},
                  {3, 49, kBack},
                  {4, 49, H},
                  {17, 49, H},
                  {16, 48, H},
                  {18, 49, kBack}}}),
    [](const auto& info) { return "Style" + std::to_string(info.param.style); });

// ---------------------------------------------------------------------------------------
// The thumb position: index = round((shown - Min) * 40 / (Max - Min)), ties to even; the
// thumb stands at index or at 40 - index, one pixel a position.

struct PositionCase {
  std::int32_t style, max, value;
  int position;
};

TEST(VolumeButtonVer02Thumb, StandsAtTheIndexOrFortyLessItByStyle) {
  const PositionCase cases[] = {
      // Max 80: 1 is index 0.5 (to the even 0), 3 is index 1.5 (to the even 2).
      {0, 80, 1, 0},     {0, 80, 3, 2},     {2, 80, 1, 40},
      {2, 80, 3, 38},    {0, 100, 50, 20},  // box from 300 to 435 twips
      {2, 100, 50, 20},                     // 40 - 20
      {0, 100, 100, 40},                    // box from 600 to 735 twips
      {2, 100, 100, 0},                     // box from 0 to 135 twips
      {1, 100, 100, 40}, {3, 100, 100, 0},  {4, 100, 100, 0},
      {5, 100, 25, 30},  {6, 100, 100, 40}, {7, 100, 25, 10},
  };
  for (const PositionCase& c : cases) {
    Harness h;
    h.wedge.SetMax(c.max);
    ShowWithBack(h, c.style, c.value);
    ASSERT_EQ(h.wedge.Value(), c.value);
    EXPECT_TRUE(FaceIs(h.host.surface(), ExpectedFace(h.host.surface(), c.style, c.position)))
        << "style " << c.style << " Max " << c.max << " value " << c.value;
  }
}

// The thumb's corners, written out: the horizontal thumb's bottom line runs right to left
// and leaves out the box's bottom-left corner; the vertical thumb's bottom line runs one
// pixel past the box, so its last drawn pixel is the box's corner.
TEST(VolumeButtonVer02Thumb, CornersShowTheRaisedLookInBothOrientations) {
  struct Corner {
    int x, y;
    OLE_COLOR color;
  };
  struct Case {
    std::int32_t style;
    std::vector<Corner> corners;
  };
  // Value 50: position 20.
  const Case cases[] = {
      {0,
       {{20, 0, H},
        {28, 0, H},
        {29, 0, S},
        {20, 20, H},
        {21, 20, S},
        {29, 20, S},
        {29, 19, S},
        {21, 19, kButtonFace},
        {28, 1, kButtonFace}}},
      {6,
       {{0, 20, H},
        {19, 20, H},
        {20, 20, S},
        {0, 29, H},
        {1, 29, S},
        {20, 29, S},
        {20, 28, S},
        {1, 21, kButtonFace},
        {19, 28, kButtonFace}}},
  };
  for (const Case& c : cases) {
    Harness h;
    ShowWithBack(h, c.style, 50);
    const Surface& s = h.host.surface();
    for (const Corner& k : c.corners) {
      EXPECT_EQ(s.At(k.x, k.y), s.Resolve(k.color))
          << "style " << c.style << " at (" << k.x << ", " << k.y << ")";
    }
  }
}

// ---------------------------------------------------------------------------------------
// Thumbs beyond the ramp's ends, layouts outside the eight, an empty range

TEST(VolumeButtonVer02Thumb, RestoredWithMinTenStandsFourPixelsBeforeTheMinEnd) {
  const auto bag = BagOf({{"Min", Variant::I4(10)}});
  Harness h(&bag);
  EXPECT_EQ(h.wedge.Value(), 0);
  // (0 - 10) * 40 / 90 = -4.44: index -4, columns -4 to 5 of which 0 to 5 show.
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, 0, -4, h.host.BackColor())));
  EXPECT_EQ(s.At(5, 0), s.Resolve(kButtonShadow));
  EXPECT_EQ(s.At(0, 20), s.Resolve(kButtonShadow));
  EXPECT_EQ(s.At(6, 17), s.Resolve(k3DHighlight));
  EXPECT_TRUE(h.creation_errors.empty());
}

TEST(VolumeButtonVer02Face, RestoredWithStyleFourIsTheVerticalRampAtOnce) {
  const auto bag = BagOf({{"Style", Variant::I4(vbsTop)}});
  Harness h(&bag);
  const Surface& s = h.host.surface();
  EXPECT_EQ(h.host.Width(), kShortTwips);
  EXPECT_EQ(h.host.Height(), kLongTwips);
  // Value 0 is index 0: position 40, the thumb at the bottom (the Min end).
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, vbsTop, 40, h.host.BackColor())));
}

TEST(VolumeButtonVer02Face, StyleOutsideTheEightLeavesTheFaceCleared) {
  for (const std::int32_t style : {8, -1, 1000}) {
    Harness h;
    ShowWithBack(h, 0, 50);
    h.wedge.SetStyle(style);
    const Surface& s = h.host.surface();
    EXPECT_TRUE(FaceIs(s, Face(s, kContainerBack))) << "style " << style;
  }
}

TEST(VolumeButtonVer02Face, EmptyRangeDrawsTheThumbAtPositionZero) {
  for (const std::int32_t style : {0, 2, 4, 6}) {
    Harness h;
    ShowWithBack(h, style, 50);
    h.wedge.SetMin(100);  // Min = Max = 100; the shown value is pulled up to 100
    ASSERT_EQ(h.wedge.Value(), 100);
    EXPECT_TRUE(FaceIs(h.host.surface(), ExpectedFace(h.host.surface(), style, 0)))
        << "style " << style;
    EXPECT_TRUE(h.host.errors.empty());
  }
}

TEST(VolumeButtonVer02Face, ValueFarOutsideANarrowRangePutsTheThumbOutOfSight) {
  // Max - Min = 1 with the shown value 2^31 away: the index lies far beyond 40.
  const auto bag = BagOf({{"Max", Variant::I4(kInt32Min + 1)}, {"Min", Variant::I4(kInt32Min)}});
  for (const std::int32_t style : {0, 2, 4, 6}) {
    auto styled = bag;
    styled.Store("Style", Variant::I4(style));
    Harness h(&styled);
    ASSERT_EQ(h.wedge.Value(), 0);
    const Surface& s = h.host.surface();
    EXPECT_TRUE(FaceIs(s, ExpectedFace(s, style, 1 << 24, h.host.BackColor())))
        << "style " << style;
    EXPECT_TRUE(h.creation_errors.empty());
  }
}

TEST(VolumeButtonVer02Face, EveryGlideStepRedrawsWithoutRefresh) {
  Harness h;
  h.host.SetBackColor(kContainerBack);
  h.wedge.SetValue(100);
  h.Ticks(10);  // 10 steps of 2: value 20, index 8
  EXPECT_TRUE(FaceIs(h.host.surface(), ExpectedFace(h.host.surface(), 0, 8)));
  EXPECT_EQ(h.host.refreshes, 0) << "the face shows at the next repaint";
}

}  // namespace
}  // namespace qbx
