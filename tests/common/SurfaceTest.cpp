// The drawing surface: placement of twip positions on the pixel grid, the three line
// forms, circles, pictures, the flipped scale of the vertical controls, clipping and
// colour resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/ImageList.h"
#include "common/Numeric.h"
#include "common/Picture.h"
#include "common/Surface.h"

namespace qbx {
namespace {

using Rows = std::vector<std::string>;

constexpr OLE_COLOR kInk = 0x0000FF;  // red, as an RGB colour (red in the low byte)
constexpr Pixel kInkPixel = 0xFF0000;
constexpr OLE_COLOR kPaper = 0x000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Twips of a position given in pixels of the default scale.
constexpr double Tw(double px) { return px * TwipsPerPixel; }

// The surface as text, one string a row: '#' for ink, '.' for anything else.
Rows InkRows(const Surface& s, Pixel ink = kInkPixel) {
  Rows rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == ink ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The surface as text with one letter per known pixel value, '.' for the rest.
Rows Letters(const Surface& s, const std::map<Pixel, char>& letters) {
  Rows rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) {
      const auto it = letters.find(s.At(x, y));
      row += it == letters.end() ? '.' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

Surface Blank(int width_px, int height_px) {
  Surface s;
  s.SetSize(width_px, height_px, kPaper);
  return s;
}

enum class Shape { Line, Box, FilledBox };

void Draw(Surface& s, Shape shape, double x1, double y1, double x2, double y2,
          OLE_COLOR color = kInk) {
  switch (shape) {
    case Shape::Line:
      s.Line(x1, y1, x2, y2, color);
      break;
    case Shape::Box:
      s.Box(x1, y1, x2, y2, color);
      break;
    case Shape::FilledBox:
      s.FilledBox(x1, y1, x2, y2, color);
      break;
  }
}

struct ShapeCase {
  const char* name;
  Shape shape;
  double x1, y1, x2, y2;  // pixels of the default scale
  Rows expected;          // on a 6 x 4 pixel surface
};

const Rows kEmpty = {"......", "......", "......", "......"};
const Rows kFull = {"######", "######", "######", "######"};

const ShapeCase kShapeCases[] = {
    // Plain lines leave out their end point.
    {"horizontal", Shape::Line, 0, 1, 4, 1, {"......", "####..", "......", "......"}},
    {"horizontal reversed", Shape::Line, 4, 1, 0, 1, {"......", ".####.", "......", "......"}},
    {"vertical", Shape::Line, 2, 0, 2, 3, {"..#...", "..#...", "..#...", "......"}},
    {"vertical reversed", Shape::Line, 2, 3, 2, 0, {"......", "..#...", "..#...", "..#..."}},
    {"diagonal", Shape::Line, 0, 0, 3, 3, {"#.....", ".#....", "..#...", "......"}},
    {"diagonal reversed", Shape::Line, 3, 3, 0, 0, {"......", ".#....", "..#...", "...#.."}},
    {"anti-diagonal", Shape::Line, 5, 0, 2, 3, {".....#", "....#.", "...#..", "......"}},
    {"shallow", Shape::Line, 0, 0, 5, 2, {"##....", "..##..", "....#.", "......"}},
    {"shallow reversed", Shape::Line, 5, 2, 0, 0, {".#....", "..##..", "....##", "......"}},
    {"steep", Shape::Line, 1, 0, 3, 3, {".#....", "..#...", "..#...", "......"}},
    {"zero length", Shape::Line, 2, 2, 2, 2, kEmpty},
    {"both ends on one pixel", Shape::Line, 2, 2, 2.4, 2.4, kEmpty},
    {"clipped at both sides", Shape::Line, -2, 1, 8, 1, {"......", "######", "......", "......"}},
    {"clipped, reversed", Shape::Line, 8, 2, -3, 2, {"......", "......", "######", "......"}},
    {"clipped diagonal", Shape::Line, -2, -2, 5, 5, {"#.....", ".#....", "..#...", "...#.."}},
    {"end just right of the surface",
     Shape::Line,
     0,
     3,
     6,
     3,
     {"......", "......", "......", "######"}},
    {"above the surface", Shape::Line, -5, -1, 10, -1, kEmpty},
    {"far across", Shape::Line, -1e12, 1, 1e12, 1, {"......", "######", "......", "......"}},
    {"far down", Shape::Line, 4, -1e12, 4, 1e12, {"....#.", "....#.", "....#.", "....#."}},
    {"far beyond", Shape::Line, 1e12, 1e12, 2e12, 3e12, kEmpty},
    // Boxes include both corners.
    {"box", Shape::Box, 1, 0, 4, 3, {".####.", ".#..#.", ".#..#.", ".####."}},
    {"box, corners swapped", Shape::Box, 4, 3, 1, 0, {".####.", ".#..#.", ".#..#.", ".####."}},
    {"box of one pixel", Shape::Box, 2, 2, 2, 2, {"......", "......", "..#...", "......"}},
    {"box of one row", Shape::Box, 1, 1, 4, 1, {"......", ".####.", "......", "......"}},
    {"box partly outside", Shape::Box, -1, -1, 3, 2, {"...#..", "...#..", "####..", "......"}},
    {"box round the surface", Shape::Box, -1, -1, 6, 4, kEmpty},
    {"box far round the surface", Shape::Box, -1e12, -1e12, 1e12, 1e12, kEmpty},
    {"box far away", Shape::Box, 1e12, 1e12, 2e12, 2e12, kEmpty},
    {"filled box", Shape::FilledBox, 1, 1, 3, 2, {"......", ".###..", ".###..", "......"}},
    {"filled box, corners swapped",
     Shape::FilledBox,
     3,
     2,
     1,
     1,
     {"......", ".###..", ".###..", "......"}},
    {"filled box partly outside",
     Shape::FilledBox,
     4,
     -3,
     9,
     1,
     {"....##", "....##", "......", "......"}},
    {"filled box over the surface", Shape::FilledBox, -100, -100, 100, 100, kFull},
    {"filled box far over the surface", Shape::FilledBox, -1e12, -1e12, 1e12, 1e12, kFull},
    {"filled box far away", Shape::FilledBox, -2e12, 1, -1e12, 2, kEmpty},
    {"filled box over everything", Shape::FilledBox, -kInf, -kInf, kInf, kInf, kFull},
};

TEST(SurfaceShapes, PlaceExactPixels) {
  for (const auto& c : kShapeCases) {
    Surface s = Blank(6, 4);
    Draw(s, c.shape, Tw(c.x1), Tw(c.y1), Tw(c.x2), Tw(c.y2));
    EXPECT_EQ(InkRows(s), c.expected) << c.name;
  }
}

TEST(SurfaceShapes, ClipLikeAWindowOfALargerSurface) {
  // Each shape drawn on a 6 x 4 surface shows what the same shape, moved by (7, 5)
  // pixels, shows in that window of a 20 x 14 surface.
  constexpr int kOffsetX = 7, kOffsetY = 5;
  for (const auto& c : kShapeCases) {
    if (std::fabs(c.x1) > 100 || std::fabs(c.y1) > 100) continue;  // only near shapes
    Surface big = Blank(20, 14);
    Draw(big, c.shape, Tw(c.x1 + kOffsetX), Tw(c.y1 + kOffsetY), Tw(c.x2 + kOffsetX),
         Tw(c.y2 + kOffsetY));
    Rows window;
    for (const auto& row : InkRows(big)) window.push_back(row.substr(kOffsetX, 6));
    window = Rows(window.begin() + kOffsetY, window.begin() + kOffsetY + 4);
    EXPECT_EQ(window, c.expected) << c.name;
  }
}

TEST(SurfaceLine, OneStepPerPixelAlongTheLongerAxisNearTheTrueLine) {
  // Each column (or row) between the ends holds one pixel, the
  // start is drawn, the end is not, and each pixel lies within half a pixel of the line.
  struct Seg {
    int x1, y1, x2, y2;
  };
  const Seg segs[] = {{0, 0, 17, 5}, {17, 5, 0, 0}, {2, 13, 19, 1},
                      {3, 0, 8, 14}, {8, 14, 3, 0}, {19, 0, 0, 7}};
  for (const auto& g : segs) {
    Surface s = Blank(20, 15);
    s.Line(Tw(g.x1), Tw(g.y1), Tw(g.x2), Tw(g.y2), kInk);
    const int dx = g.x2 - g.x1, dy = g.y2 - g.y1;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int n = std::max(std::abs(dx), std::abs(dy));
    int count = 0;
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (s.At(x, y) != kInkPixel) continue;
        ++count;
        const double t = x_major ? double(x - g.x1) / dx : double(y - g.y1) / dy;
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, 1.0);
        const double ideal = x_major ? g.y1 + t * dy : g.x1 + t * dx;
        EXPECT_LE(std::fabs((x_major ? y : x) - ideal), 0.5) << x << "," << y;
      }
    }
    EXPECT_EQ(count, n) << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2;
    EXPECT_EQ(s.At(g.x1, g.y1), kInkPixel);
    EXPECT_NE(s.At(g.x2, g.y2), kInkPixel);
  }
}

TEST(SurfaceLine, AFarEndKeepsTheLinesDirection) {
  // y = x / 3 through the top-left pixel: the same pixels whether the line ends 30
  // pixels away or 1e12 twips away, or comes from as far on the other side.
  const Rows expected = {"##....", "..###.", ".....#", "......"};
  struct Seg {
    double x1, y1, x2, y2;  // twips
  };
  const Seg segs[] = {
      {0, 0, Tw(30), Tw(10)},
      {0, 0, 3e12, 1e12},
      {-3e12, -1e12, 3e12, 1e12},
      {0, 0, 3e300, 1e300},
  };
  for (const auto& g : segs) {
    Surface s = Blank(6, 4);
    s.Line(g.x1, g.y1, g.x2, g.y2, kInk);
    EXPECT_EQ(InkRows(s), expected) << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2;
  }
}

TEST(SurfaceLine, InfiniteEndsActAsFarOnes) {
  Surface s = Blank(6, 4);
  s.Line(Tw(2), Tw(1), kInf, Tw(1), kInk);
  s.Line(Tw(1), Tw(3), Tw(1), -kInf, kInk);
  EXPECT_EQ(InkRows(s), (Rows{".#....", ".#####", ".#....", ".#...."}));
}

TEST(SurfaceClipping, NotANumberDrawsNothing) {
  const qbx::Picture pic{2, 2, {1, 2, 3, 4}};
  for (int which = 0; which < 4; ++which) {
    double c[4] = {Tw(1), Tw(1), Tw(4), Tw(3)};
    c[which] = kNaN;
    for (const Shape shape : {Shape::Line, Shape::Box, Shape::FilledBox}) {
      Surface s = Blank(6, 4);
      Draw(s, shape, c[0], c[1], c[2], c[3]);
      EXPECT_EQ(InkRows(s), kEmpty) << "shape " << static_cast<int>(shape) << " NaN at " << which;
    }
    if (which < 3) {
      Surface s = Blank(6, 4);
      s.Circle(c[0], c[1], which == 2 ? kNaN : Tw(2), kInk, kInk);
      EXPECT_EQ(InkRows(s), kEmpty) << "circle, NaN at " << which;
    }
    if (which < 2) {
      Surface s = Blank(6, 4);
      s.DrawPicture(pic, c[0], c[1], false, 0);
      EXPECT_EQ(s.Pixels(), Blank(6, 4).Pixels()) << "picture, NaN at " << which;
    }
  }
}

TEST(SurfaceClipping, AnEmptySurfaceTakesEveryOperation) {
  Surface s;
  s.Clear(kInk);
  s.Line(0, 0, Tw(5), Tw(5), kInk);
  s.Box(0, 0, Tw(5), Tw(5), kInk);
  s.FilledBox(0, 0, Tw(5), Tw(5), kInk);
  s.Circle(0, 0, Tw(3), kInk, kInk);
  s.DrawPicture(qbx::Picture{1, 1, {7}}, 0, 0, false, 0);
  EXPECT_TRUE(s.Pixels().empty());
}

TEST(SurfacePlacement, PositionsRoundToTheNearestPixelEdgeTiesToEven) {
  struct Case {
    double twips;
    int column;  // -1: left of the surface
  };
  const Case cases[] = {
      {0, 0},    {7, 0},      {7.5, 0},     // 0.5 goes to 0
      {8, 1},    {15, 1},     {22.5, 2},    // 1.5 goes to 2
      {37.5, 2}, {52.5, 4},   {637, 42},    // 42.47 pixels
      {652, 43}, {652.5, 44}, {667.5, 44},  // 43.5 and 44.5 both go to 44
      {-7.5, 0}, {-8, -1},
  };
  for (const auto& c : cases) {
    Surface s = Blank(50, 1);
    s.FilledBox(c.twips, 0, c.twips, 0, kInk);
    std::string expected(50, '.');
    if (c.column >= 0) expected[c.column] = '#';
    EXPECT_EQ(InkRows(s), Rows{expected}) << c.twips << " twips";
  }
}

// The scale of a vertical control a pixels wide and b tall: y counts twips upward from
// the bottom edge.
void FlipScale(Surface& s) { s.Scale(0, Tw(s.Height()), Tw(s.Width()), 0); }

TEST(SurfaceScale, FlippedScaleAddressesRowsFromTheBottom) {
  struct Case {
    double y;  // twips, counted upward
    int row;   // -1: off the surface
  };
  const Case cases[] = {
      {Tw(4), 0},               // y = b * 15: the top row
      {Tw(3), 1},  {Tw(1), 3},  // y = 15: the bottom row
      {0, -1},                  // just below the control
      {Tw(5), -1},              // just above it
      {52.5, 0},                // 0.5 rows down goes to row 0
      {37.5, 2},                // 1.5 rows down goes to row 2
      {8, 3},      {7.5, -1},   // 3.5 rows down goes to row 4, below the control
  };
  for (const auto& c : cases) {
    Surface s = Blank(6, 4);
    FlipScale(s);
    s.Line(0, c.y, Tw(6), c.y, kInk);
    Rows expected = kEmpty;
    if (c.row >= 0) expected[c.row] = "######";
    EXPECT_EQ(InkRows(s), expected) << "y " << c.y;
  }
}

TEST(SurfaceScale, FlippedScaleDrawsUpwardAndKeepsTheLineRules) {
  Surface s = Blank(6, 4);
  FlipScale(s);
  s.Line(Tw(1), Tw(1), Tw(1), Tw(4), kInk);       // upward from the bottom row, end left out
  s.FilledBox(Tw(3), Tw(1), Tw(4), Tw(2), kInk);  // the two bottom rows
  s.Box(Tw(5), Tw(4), Tw(5), Tw(3), kInk);        // the two top rows
  EXPECT_EQ(InkRows(s), (Rows{".....#", ".#...#", ".#.##.", ".#.##."}));
}

TEST(SurfaceScale, MapsPixelsBackToTheUserScale) {
  Surface s = Blank(6, 4);
  EXPECT_EQ(s.FromPixelX(2), Tw(2));
  EXPECT_EQ(s.FromPixelY(3), Tw(3));
  FlipScale(s);
  EXPECT_EQ(s.FromPixelX(2), Tw(2));
  EXPECT_EQ(s.FromPixelY(0), Tw(4));
  EXPECT_EQ(s.FromPixelY(3), Tw(1));
  EXPECT_EQ(s.FromPixelY(4), 0);
  EXPECT_EQ(s.ToPixelY(Tw(4)), 0);
  s.ResetScale();
  EXPECT_EQ(s.ToPixelY(Tw(3)), 3);
}

TEST(SurfaceScale, RefusesCornersThatSpanNothing) {
  Surface s = Blank(6, 4);
  const double bad[][4] = {{0, 0, 0, 60}, {0, 0, 90, 0}, {kNaN, 0, 90, 60}, {0, 0, kInf, 60}};
  for (const auto& b : bad) {
    try {
      s.Scale(b[0], b[1], b[2], b[3]);
      ADD_FAILURE() << "accepted " << b[0] << "," << b[1] << " - " << b[2] << "," << b[3];
    } catch (const ControlError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidCall);
    }
  }
  EXPECT_FALSE(s.HasUserScale());
}

// The level meter bar's placements: a cell starting at position p with TickWidth 2, and
// the line at position i, in both orientations. Positions count from the start edge (the
// left edge, or the bottom edge in the flipped scale).
struct BarCase {
  int at;                   // p or i
  std::set<int> positions;  // the positions that it covers
};

constexpr int kTickWidth = 2;  // pixels

Rows BarRows(int width, int height, bool vertical, const std::set<int>& positions) {
  Rows rows(height, std::string(width, '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int pos = vertical ? height - 1 - y : x;
      if (positions.count(pos) != 0) rows[y][x] = '#';
    }
  }
  return rows;
}

TEST(SurfaceBarPlacement, VerticalCellsAndLines) {
  constexpr int W = 3, H = 8;  // pixels; the length is H
  const BarCase cells[] = {
      {0, {0, 1}}, {3, {3, 4}}, {6, {6, 7}}, {7, {7}},  // runs past the last position
      {8, {}},                                          // starts at the length
      {-1, {0}},                                        // the fill shifted one position down
  };
  for (const auto& c : cells) {
    Surface s = Blank(W, H);
    FlipScale(s);
    s.FilledBox(0, Tw(c.at + 1), Tw(W), Tw(c.at + kTickWidth), kInk);
    EXPECT_EQ(InkRows(s), BarRows(W, H, true, c.positions)) << "cell at " << c.at;
  }
  const BarCase lines[] = {
      {0, {}},                       // just below the control
      {1, {0}}, {5, {4}}, {8, {7}},  // the top row
      {9, {}},
  };
  for (const auto& c : lines) {
    Surface s = Blank(W, H);
    FlipScale(s);
    s.Line(0, Tw(c.at), Tw(W), Tw(c.at), kInk);
    EXPECT_EQ(InkRows(s), BarRows(W, H, true, c.positions)) << "line at " << c.at;
  }
}

TEST(SurfaceBarPlacement, HorizontalCellsAndLines) {
  constexpr int W = 8, H = 3;  // pixels; the length is W
  const BarCase cells[] = {
      {0, {0, 1}}, {3, {3, 4}}, {6, {6, 7}}, {7, {7}}, {8, {}}, {-1, {0}},
  };
  for (const auto& c : cells) {
    Surface s = Blank(W, H);
    s.Scale(0, 0, Tw(W), Tw(H));
    s.FilledBox(Tw(c.at), 0, Tw(c.at + kTickWidth - 1), Tw(H), kInk);
    EXPECT_EQ(InkRows(s), BarRows(W, H, false, c.positions)) << "cell at " << c.at;
  }
  const BarCase lines[] = {{0, {0}}, {5, {5}}, {7, {7}}, {8, {}}};
  for (const auto& c : lines) {
    Surface s = Blank(W, H);
    s.Scale(0, 0, Tw(W), Tw(H));
    s.Line(Tw(c.at), 0, Tw(c.at), Tw(H), kInk);
    EXPECT_EQ(InkRows(s), BarRows(W, H, false, c.positions)) << "line at " << c.at;
  }
}

TEST(SurfaceBarPlacement, SingleFrameLiesOnTheOutermostRing) {
  constexpr int W = 4, H = 3;  // pixels
  const Rows ring = {"####", "#..#", "####"};
  Surface vertical = Blank(W, H);
  FlipScale(vertical);
  vertical.Box(0, Tw(1), Tw(W - 1), Tw(H), kInk);
  EXPECT_EQ(InkRows(vertical), ring);
  Surface horizontal = Blank(W, H);
  horizontal.Scale(0, 0, Tw(W), Tw(H));
  horizontal.Box(0, 0, Tw(W - 1), Tw(H - 1), kInk);
  EXPECT_EQ(InkRows(horizontal), ring);
}

TEST(SurfaceBarPlacement, LoweredVerticalFrameTakesItsTopRowFromTheLastLine) {
  constexpr int W = 4, H = 3;  // pixels
  Surface s = Blank(W, H);
  FlipScale(s);
  s.Box(0, Tw(1), Tw(W - 1), Tw(H + 1), Sys3DHighlight);
  s.Line(0, 0, 0, Tw(H + 1), SysButtonShadow);
  s.Line(0, Tw(H), Tw(W - 1), Tw(H), SysButtonShadow);
  const std::map<Pixel, char> letters = {{s.Resolve(SysButtonShadow), 'S'},
                                         {s.Resolve(Sys3DHighlight), 'H'}};
  EXPECT_EQ(Letters(s, letters), (Rows{"SSSH", "S..H", "SHHH"}));
}

// Circles: centre (cx, cy) and radius r in pixels of the default scale.
constexpr OLE_COLOR kOutline = 0x00FF00;
constexpr OLE_COLOR kFill = 0xFF0000;

TEST(SurfaceCircle, OutlineRingAroundTheFill) {
  Surface s = Blank(11, 11);
  s.Circle(Tw(5), Tw(5), Tw(3), kOutline, kFill);
  const std::map<Pixel, char> letters = {{s.Resolve(kOutline), 'O'}, {s.Resolve(kFill), 'F'}};
  EXPECT_EQ(Letters(s, letters), (Rows{
                                     "...........",
                                     "...........",
                                     "....OOO....",
                                     "...OFFFO...",
                                     "..OFFFFFO..",
                                     "..OFFFFFO..",
                                     "..OFFFFFO..",
                                     "...OFFFO...",
                                     "....OOO....",
                                     "...........",
                                     "...........",
                                 }));
}

TEST(SurfaceCircle, RadiusZeroIsOneOutlinePixel) {
  Surface s = Blank(3, 3);
  s.Circle(Tw(1), Tw(1), 0, kOutline, kFill);
  EXPECT_EQ(InkRows(s, s.Resolve(kOutline)), (Rows{"...", ".#.", "..."}));
}

TEST(SurfaceCircle, IsSymmetricAboutItsCentre) {
  constexpr int kSize = 41, kCentre = 20;  // pixels
  for (int r = 0; r <= 19; ++r) {
    Surface s = Blank(kSize, kSize);
    s.Circle(Tw(kCentre), Tw(kCentre), Tw(r), kOutline, kFill);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Pixel p = s.At(x, y);
        ASSERT_EQ(p, s.At(2 * kCentre - x, y)) << "r " << r << " at " << x << "," << y;
        ASSERT_EQ(p, s.At(x, 2 * kCentre - y)) << "r " << r << " at " << x << "," << y;
        ASSERT_EQ(p, s.At(y, x)) << "r " << r << " at " << x << "," << y;
      }
    }
    // The disc reaches exactly r pixels from the centre along each axis.
    EXPECT_EQ(s.At(kCentre + r, kCentre), s.Resolve(kOutline)) << r;
    if (kCentre + r + 1 < kSize) {
      EXPECT_EQ(s.At(kCentre + r + 1, kCentre), 0u) << r;
    }
  }
}

TEST(SurfaceCircle, ConcentricDiscsLargestFirstLeaveOnePixelRings) {
  // As the lamp draws: discs of radius R down to C, one colour each (outline and fill
  // alike), each disc over the last.
  constexpr int kSize = 71, kCentre = 35, R = 33, C = 6;  // pixels
  Surface s = Blank(kSize, kSize);
  std::map<Pixel, int> radius_of;
  for (int r = R; r >= C; --r) {
    const OLE_COLOR colour = 0x010000 * static_cast<OLE_COLOR>(r) + 0x40;
    radius_of[s.Resolve(colour)] = r;
    s.Circle(Tw(kCentre), Tw(kCentre), Tw(r), colour, colour);
  }
  const auto radius_at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return R + 1;
    const auto it = radius_of.find(s.At(x, y));
    return it == radius_of.end() ? R + 1 : it->second;
  };
  std::map<int, int> ring_pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int r = radius_at(x, y);
      if (r > R) continue;
      ++ring_pixels[r];
      // No disc touches anything beyond the next larger one.
      ASSERT_LE(std::max({radius_at(x + 1, y), radius_at(x - 1, y), radius_at(x, y + 1),
                          radius_at(x, y - 1)}),
                r + 1)
          << "at " << x << "," << y;
      // A ring is one pixel wide: each of its pixels touches the outside of its disc.
      if (r > C) {
        bool touches_outside = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) touches_outside |= radius_at(x + dx, y + dy) > r;
        }
        ASSERT_TRUE(touches_outside) << "ring " << r << " at " << x << "," << y;
      }
    }
  }
  // Every disc shows, and along each axis each ring is one pixel at its own radius.
  EXPECT_EQ(ring_pixels.size(), static_cast<std::size_t>(R - C + 1));
  for (int r = C; r <= R; ++r) {
    EXPECT_EQ(radius_at(kCentre + r, kCentre), r);
    EXPECT_EQ(radius_at(kCentre - r, kCentre), r);
    EXPECT_EQ(radius_at(kCentre, kCentre + r), r);
    EXPECT_EQ(radius_at(kCentre, kCentre - r), r);
  }
  EXPECT_EQ(radius_at(kCentre, kCentre), C);
  EXPECT_EQ(radius_at(kCentre + R + 1, kCentre), R + 1);
}

TEST(SurfaceCircle, ClippedAtTheEdges) {
  // A circle round the top-left corner shows the quarter that a larger surface shows.
  Surface big = Blank(12, 12);
  big.Circle(Tw(6), Tw(6), Tw(4), kOutline, kFill);
  Surface small = Blank(6, 4);
  small.Circle(0, 0, Tw(4), kOutline, kFill);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(small.At(x, y), big.At(x + 6, y + 6)) << x << "," << y;
  }
  Surface far = Blank(6, 4);
  far.Circle(1e12, 1e12, Tw(3), kOutline, kFill);
  far.Circle(Tw(2), Tw(2), 1e12, kOutline, kFill);  // a radius far beyond covers all
  EXPECT_EQ(InkRows(far, far.Resolve(kFill)), kFull);
  Surface endless = Blank(6, 4);
  endless.Circle(Tw(2), Tw(2), kInf, kOutline, kFill);
  EXPECT_EQ(InkRows(endless, endless.Resolve(kFill)), kFull);
}

// Pictures: a 3 x 2 picture whose middle column is the mask colour.
constexpr OLE_COLOR kMaskRgb = 0xFF00FF;  // magenta
constexpr Pixel kMaskPixel = 0xFF00FF;
constexpr Pixel kA = 0x112233, kB = 0x445566;

ImageList ThreeByTwo() {
  ImageList list(kMaskRgb);
  list.Add(qbx::Picture{3, 2, {kA, kMaskPixel, kB, kB, kMaskPixel, kA}});
  return list;
}

TEST(SurfacePicture, OpaqueAndTransparent) {
  const ImageList list = ThreeByTwo();
  const std::map<Pixel, char> letters = {{kA, 'A'}, {kB, 'B'}, {kMaskPixel, 'M'}};
  Surface opaque = Blank(6, 4);
  list.ListImages(1).Draw(opaque, Tw(1), Tw(1), 0);
  EXPECT_EQ(Letters(opaque, letters), (Rows{"......", ".AMB..", ".BMA..", "......"}));
  Surface transparent = Blank(6, 4);
  transparent.FilledBox(0, 0, Tw(5), Tw(3), kInk);
  list.ListImages(1).Draw(transparent, Tw(1), Tw(1), 1);
  EXPECT_EQ(Letters(transparent, {{kA, 'A'}, {kB, 'B'}, {kInkPixel, '#'}}),
            (Rows{"######", "#A#B##", "#B#A##", "######"}));
}

TEST(SurfacePicture, TopLeftCornerInTheFlippedScale) {
  const ImageList list = ThreeByTwo();
  const std::map<Pixel, char> letters = {{kA, 'A'}, {kB, 'B'}, {kMaskPixel, 'M'}};
  Surface s = Blank(6, 4);
  FlipScale(s);
  list.ListImages(1).Draw(s, Tw(2), Tw(4), 1);  // y = b * 15: the top row
  list.ListImages(1).Draw(s, 0, Tw(1), 0);      // the bottom row; its second row is cut
  EXPECT_EQ(Letters(s, letters), (Rows{"..A.B.", "..B.A.", "......", "AMB..."}));
}

TEST(SurfacePicture, ClippedOrFarOutside) {
  const ImageList list = ThreeByTwo();
  const std::map<Pixel, char> letters = {{kA, 'A'}, {kB, 'B'}, {kMaskPixel, 'M'}};
  Surface s = Blank(6, 4);
  list.ListImages(1).Draw(s, Tw(-1), Tw(-1), 0);  // only its lower right shows
  list.ListImages(1).Draw(s, Tw(5), Tw(3), 0);    // only its upper left shows
  for (const double far : {1e12, -1e12}) {
    list.ListImages(1).Draw(s, far, 0, 0);
    list.ListImages(1).Draw(s, 0, far, 0);
  }
  EXPECT_EQ(Letters(s, letters), (Rows{"MA....", "......", "......", ".....A"}));
}

// A resolver whose button face can be changed between draws.
Pixel g_button_face = 0x010203;
Pixel ChangingFace(int index) { return index == 15 ? g_button_face : FixedSystemColor(index); }

TEST(SurfaceColour, RgbColoursLandWithRedInTheHighByteOfThePixel) {
  Surface s = Blank(1, 1);
  s.Clear(0x123456);  // red 0x56, green 0x34, blue 0x12
  EXPECT_EQ(s.At(0, 0), 0x563412u);
  s.Clear(0x0000FF);
  EXPECT_EQ(s.At(0, 0), 0xFF0000u);
}

TEST(SurfaceColour, SystemColoursComeFromTheFixedTable) {
  struct Case {
    OLE_COLOR colour;
    Pixel pixel;
  };
  const Case cases[] = {
      {SysButtonFace, 0xD4D0C8},  {SysWindow, 0xFFFFFF},  {SysButtonShadow, 0x808080},
      {Sys3DHighlight, 0xFFFFFF}, {0x800000FF, 0x000000},  // an index the table does not know
      {0x80000105, 0x000000},  // not an index of the form 0x800000nn either
  };
  for (const auto& c : cases) {
    Surface s = Blank(2, 1);
    s.Line(0, 0, Tw(1), 0, 0x00FF00);
    s.Line(0, 0, Tw(1), 0, c.colour);
    EXPECT_EQ(s.At(0, 0), c.pixel) << std::hex << c.colour;
    if ((c.colour & 0xFFFFFF) < 31) {
      EXPECT_EQ(c.pixel, FixedSystemColor(static_cast<int>(c.colour & 0xFF)));
    }
  }
}

TEST(SurfaceColour, SystemColoursResolveWhenDrawn) {
  g_button_face = 0x010203;
  Surface s(&ChangingFace);
  s.SetSize(3, 1, SysButtonFace);
  EXPECT_EQ(s.At(0, 0), 0x010203u);
  g_button_face = 0x0A0B0C;
  s.FilledBox(Tw(1), 0, Tw(1), 0, SysButtonFace);
  EXPECT_EQ(s.At(0, 0), 0x010203u);  // already drawn pixels keep their colour
  EXPECT_EQ(s.At(1, 0), 0x0A0B0Cu);
  s.Circle(Tw(2), 0, 0, SysButtonFace, SysButtonFace);
  EXPECT_EQ(s.At(2, 0), 0x0A0B0Cu);
}

TEST(SurfaceSize, KeepsOldPixelsAndFillsTheNewArea) {
  Surface s = Blank(3, 2);
  s.FilledBox(0, 0, Tw(2), Tw(1), kInk);
  s.Line(0, Tw(1), Tw(2), Tw(1), 0x00FF00);
  s.SetSize(5, 3, 0xFFFFFF);
  const std::map<Pixel, char> letters = {{kInkPixel, '#'}, {0x00FF00, 'g'}, {0xFFFFFF, 'w'}};
  EXPECT_EQ(Letters(s, letters), (Rows{"###ww", "gg#ww", "wwwww"}));
  s.SetSize(2, 1, 0xFFFFFF);
  EXPECT_EQ(Letters(s, letters), (Rows{"##"}));
  s.SetSize(3, 2, SysButtonShadow);  // what was cut off does not come back
  EXPECT_EQ(Letters(s, {{kInkPixel, '#'}, {0x808080, 's'}}), (Rows{"##s", "sss"}));
  s.SetSize(-4, 2, kInk);
  EXPECT_EQ(s.Width(), 0);
  EXPECT_TRUE(s.Pixels().empty());
}

}  // namespace
}  // namespace qbx
