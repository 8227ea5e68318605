// AmpBar drawing: every pixel of the face. The worked levels with their lit and peak
// cells, at 168 and 170 pixels, framed and vertical; the fades of the ColorTransform
// style; where vertical cells and lines lie; each border in both orientations with the
// offset of the fill; the values of Orientation and Style beyond 0 and 1; the limits (an
// empty range, a fade of no length, colours beyond RGB, cells without a pitch); and the
// kept faces against the face drawn in full.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Procedures.h"
#include "indicators/AmpBar.h"
#include "tests/indicators/IndicatorHarness.h"

namespace qbx {
namespace {

using namespace indicator_test;
using test_support::operator<<;  // the cases print as their names
using Harness = IndicatorHarness<AmpBar>;

constexpr OLE_COLOR kBlack = 0;
constexpr OLE_COLOR kCyan = 0xFFFF00;  // TickColor of a new control
constexpr OLE_COLOR kRed = 0x0000FF;   // PickColor of a new control
constexpr OLE_COLOR kFrame = 0x0000C0;

// Gives the bar exactly w x h pixels, then the style, orientation and border: the
// ColorTransform style keeps any size that its container asks for, and Style and
// Orientation redraw without a new snap.
void Shape(Harness& h, int w, int ht, std::int32_t style, std::int32_t orientation,
           std::int32_t border = abbNone) {
  h.control.SetBorderColor(kFrame);
  h.control.SetStyle(absColorTransform);
  h.control.SetOrientation(orientation);
  h.control.SetBorder(border);
  h.host.SetExtent(static_cast<float>(w) * kTwipsPerPixel, static_cast<float>(ht) * kTwipsPerPixel);
  h.control.SetStyle(style);
  ASSERT_EQ(h.host.surface().Width(), w);
  ASSERT_EQ(h.host.surface().Height(), ht);
}

// The face a bar should show, painted by position along its length: a position is a
// pixel column from the left edge, or a pixel row from the bottom edge when vertical.
class BarFace {
 public:
  BarFace(const Surface& s, bool vertical, OLE_COLOR back)
      : face(s, back), vertical_(vertical), w_(s.Width()), h_(s.Height()) {}

  void At(int position, OLE_COLOR c) {
    if (vertical_) {
      face.Fill(0, h_ - 1 - position, w_ - 1, h_ - 1 - position, c);
    } else {
      face.Fill(position, 0, position, h_ - 1, c);
    }
  }
  // A cell covers positions p to p + width - 1.
  void Cell(int p, int width, OLE_COLOR c) {
    for (int i = 0; i < width; ++i) At(p + i, c);
  }
  // The line for position i: column i, or vertically the row at position i - 1.
  void Line(int i, OLE_COLOR c) { At(vertical_ ? i - 1 : i, c); }

  // The frame of Border over the fill, drawn as the border's lines are.
  void Ring(std::int32_t border, OLE_COLOR border_color) {
    OLE_COLOR first = kButtonShadow, second = k3DHighlight;
    const int r = w_ - 1, b = h_ - 1;
    switch (border) {
      case abbSingle:
        Outline(border_color);
        return;
      case abbRaised:
        std::swap(first, second);
        break;
      case abbLowered:
        break;
      default:
        return;
    }
    if (vertical_) {
      // A box whose top edge lies above the control, the left column, then the top row
      // but its last pixel.
      face.Fill(0, b, r, b, second);
      face.Fill(0, 0, 0, b, second);
      face.Fill(r, 0, r, b, second);
      face.Fill(0, 0, 0, b, first);
      face.Fill(0, 0, r - 1, 0, first);
    } else {
      // A box, the right column, then the bottom row but its last pixel.
      Outline(first);
      face.Fill(r, 0, r, b, second);
      face.Fill(0, b, r - 1, b, second);
    }
  }

  Face face;

 private:
  void Outline(OLE_COLOR c) {
    face.Fill(0, 0, w_ - 1, 0, c);
    face.Fill(0, h_ - 1, w_ - 1, h_ - 1, c);
    face.Fill(0, 0, 0, h_ - 1, c);
    face.Fill(w_ - 1, 0, w_ - 1, h_ - 1, c);
  }
  bool vertical_;
  int w_, h_;
};

// The Standard face of cells of 2 + 1 pixels from position b up to L: unlit, lit up to
// the last lit start, in PickColor from the first peak start.
BarFace CellFace(const Surface& s, bool vertical, int b, int length, int last_lit,
                 std::optional<int> first_peak) {
  BarFace f(s, vertical, kBlack);
  for (int p = b; p < length; p += 3) {
    const bool lit = p <= last_lit;
    f.Cell(p, 2, !lit ? kButtonShadow : first_peak && p >= *first_peak ? kRed : kCyan);
  }
  return f;
}

// ---------------------------------------------------------------------------------------
// The Standard style: the worked levels

struct LevelCase {
  const char* name;
  std::int32_t shown;
  int last_lit;                   // the start of the last lit cell, -1 for none
  std::optional<int> first_peak;  // the first cell in PickColor
};

// A new control at 168 x 20 pixels: starts 0, 3, ... 165 (and 168, beyond the last
// column); the zone starts at 3 * floor(75 * 168 / 100 / 3) = 126.
const LevelCase kLevels168[] = {
    {"Zero", 0, -1, std::nullopt},
    {"Fifty", 50, 81, std::nullopt},         // level 84
    {"SeventyFive", 75, 123, std::nullopt},  // level 126: the cell at 126 stays unlit
    {"SeventySeven", 77, 126, 126},          // level 129 (129.36)
    {"Eighty", 80, 132, 126},                // level 134 (134.4)
    {"Hundred", 100, 165, 126},              // level 168: 56 cells, 14 in PickColor
};

class AmpBarLevels168 : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AmpBarLevels168, LightTheCellsBelowTheLevelAndThePeakZone) {
  const LevelCase& c = GetParam();
  for (const bool vertical : {false, true}) {
    Harness h;
    if (vertical) {
      Shape(h, 20, 168, absStandart, aboVertical);
    } else {
      Shape(h, 168, 20, absStandart, aboHorisontal);
    }
    h.JumpTo(c.shown);
    EXPECT_TRUE(FaceIs(h.host.surface(),
                       CellFace(h.host.surface(), vertical, 0, 168, c.last_lit, c.first_peak).face))
        << (vertical ? "vertical" : "horizontal");
  }
}

INSTANTIATE_TEST_SUITE_P(Worked, AmpBarLevels168, ::testing::ValuesIn(kLevels168),
                         [](const auto& info) { return std::string(info.param.name); });

// The vertical cells: the first two fill the rows of positions 0-1 and 3-4, from the
// bottom up.
TEST(AmpBarCells, VerticalCellsFillFromTheBottomRowUp) {
  Harness h;
  Shape(h, 20, 168, absStandart, aboVertical);
  h.JumpTo(3);  // level 5: the cells at 0 and 3 lit
  const Surface& s = h.host.surface();
  const Pixel cyan = s.Resolve(kCyan), back = s.Resolve(kBlack);
  for (int x : {0, 19}) {
    EXPECT_EQ(s.At(x, 167), cyan);
    EXPECT_EQ(s.At(x, 166), cyan);
    EXPECT_EQ(s.At(x, 165), back);
    EXPECT_EQ(s.At(x, 164), cyan);
    EXPECT_EQ(s.At(x, 163), cyan);
    EXPECT_EQ(s.At(x, 162), back);
    EXPECT_EQ(s.At(x, 161), s.Resolve(kButtonShadow));
  }
}

// Framed: the starts move one pixel in (1, 4, ... 166) and the zone starts at 127.
TEST(AmpBarCells, AFrameMovesTheCellsAndTheZoneOnePixelIn) {
  for (const bool vertical : {false, true}) {
    Harness h;
    Shape(h, vertical ? 20 : 168, vertical ? 168 : 20, absStandart, vertical ? 1 : 0, abbSingle);
    h.JumpTo(100);
    BarFace want = CellFace(h.host.surface(), vertical, 1, 168, 166, 127);
    want.Ring(abbSingle, kFrame);
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << vertical;
  }
}

// Once snapped to 170 pixels the 57th cell, 168 to 169, lies inside; the zone still
// starts at 126 (75 * 170 / 100 / 3 = 42.5). Ties of the level go to the even number.
TEST(AmpBarCells, SnappedTo170PixelsTheLastCellLiesInside) {
  const LevelCase cases[] = {
      {"Hundred", 100, 168, 126},            // all 57 lit, the 15 from 126 in PickColor
      {"TwentyFive", 25, 39, std::nullopt},  // 42.5: level 42, so the cell at 42 stays unlit
      {"Fifteen", 15, 24, std::nullopt},     // 25.5: level 26
  };
  for (const LevelCase& c : cases) {
    Harness h(nullptr, std::pair{2520.0f, 300.0f});
    ASSERT_EQ(h.host.surface().Width(), 170) << c.name;
    h.JumpTo(c.shown);
    EXPECT_TRUE(FaceIs(h.host.surface(),
                       CellFace(h.host.surface(), false, 0, 170, c.last_lit, c.first_peak).face))
        << c.name;
  }
}

// PickWidth: 0 no peak cell, 100 every lit cell; a negative PickWidth shows none
// horizontally, and vertically computes the zone from more than the whole length, which
// can still reach below the level.
TEST(AmpBarCells, PickWidthSetsThePeakZoneAndVerticallyANegativeOneStillCounts) {
  struct Case {
    const char* name;
    int length;  // pixels
    std::int32_t tick_width, tick_interval, pick_width, shown;
    bool vertical;
    int pitch, last_lit;
    std::optional<int> first_peak;
  };
  const Case cases[] = {
      {"ZeroPercent", 30, 2, 1, 0, 100, false, 3, 27, std::nullopt},
      {"HundredPercent", 30, 2, 1, 100, 50, false, 3, 12, 0},
      {"HundredPercentVertical", 30, 2, 1, 100, 50, true, 3, 12, 0},
      {"NegativeHorizontal", 10, 6, 1, -10, 100, false, 7, 7, std::nullopt},
      // 110 * 10 / 100 / 7 = 1.57: the zone starts at 7, below the level 10.
      {"NegativeVertical", 10, 6, 1, -10, 100, true, 7, 7, 7},
  };
  for (const Case& c : cases) {
    Harness h;
    h.control.SetTickWidth(c.tick_width);
    h.control.SetTickInterval(c.tick_interval);
    Shape(h, c.vertical ? 8 : c.length, c.vertical ? c.length : 8, absStandart, c.vertical);
    h.control.SetPickWidth(c.pick_width);
    h.JumpTo(c.shown);
    BarFace want(h.host.surface(), c.vertical, kBlack);
    for (int p = 0; p < c.length; p += c.pitch) {
      const bool lit = p <= c.last_lit;
      want.Cell(p, c.tick_width,
                !lit                                 ? kButtonShadow
                : c.first_peak && p >= *c.first_peak ? kRed
                                                     : kCyan);
    }
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// The ColorTransform style

// Each part of a fade from tick at position anchor to pick at anchor + length, at i.
OLE_COLOR Fade(OLE_COLOR tick, OLE_COLOR pick, int anchor, int length, int i) {
  const ColorParts t = SplitColor(static_cast<std::int32_t>(tick));
  const ColorParts p = SplitColor(static_cast<std::int32_t>(pick));
  const auto part = [&](int a, int b) {
    return static_cast<int>(std::nearbyint(a + (i - anchor) * (double(b - a) / length)));
  };
  return JoinColor(part(t.Red, p.Red), part(t.Green, p.Green), part(t.Blue, p.Blue));
}

// L = 168, no frame, horizontal, lit all along: the worked colours, and every line.
TEST(AmpBarLines, TheFadesOfTheWorkedExamples) {
  struct Case {
    const char* name;
    std::int32_t pick_width;
    int column;
    OLE_COLOR at_column;
  };
  const Case cases[] = {
      {"TwentyFive", 25, 126, 0x808080},  // s = 84: parts 127.5 each, rounded to 128
      {"Ten", 10, 135, 0xF8F808},         // s = 134: parts 7.5, 247.5, 247.5
      {"SeventyFive", 75, 42, 0x808080},  // g = 84, anchored at 0
  };
  for (const Case& c : cases) {
    Harness h;
    Shape(h, 168, 20, absColorTransform, aboHorisontal);
    h.control.SetPickWidth(c.pick_width);
    const Surface& s = h.host.surface();
    EXPECT_EQ(s.At(c.column, 0), s.Resolve(c.at_column)) << c.name;
    EXPECT_EQ(s.At(c.column, 19), s.Resolve(c.at_column)) << c.name;
    BarFace want(s, false, kBlack);
    for (int i = 0; i < 168; ++i) {
      OLE_COLOR color;
      if (c.pick_width <= 50) {
        const int start = (100 - 2 * c.pick_width) * 168 / 100;
        color = i < start ? kCyan : Fade(kCyan, kRed, start, 168 - start, i);
      } else {
        const int end = (100 - c.pick_width) * 2 * 168 / 100;
        color = i <= end ? Fade(kCyan, kRed, 0, end, i) : kRed;
      }
      want.Line(i, color);
    }
    EXPECT_TRUE(FaceIs(s, want.face)) << c.name;
  }
}

// The extremes of PickWidth and the level: all TickColor, all PickColor, and the lines
// from b to the level alone.
TEST(AmpBarLines, ExtremesOfPickWidthAndOfTheLevel) {
  struct Case {
    const char* name;
    std::int32_t pick_width, shown;
    bool vertical;
    int lit;  // positions 0 .. lit - 1 lit
    OLE_COLOR color;
  };
  const Case cases[] = {
      {"NoneLitHorizontally", 25, 0, false, 1, kCyan},  // the line at 0 is in the control
      {"NoneLitVertically", 25, 0, true, 0, kCyan},     // its line lies below the control
      {"AllPickAtMin", 100, 0, false, 1, kRed},
      {"ZeroPercent", 0, 50, false, 51, kCyan},
      {"NegativePercent", -40, 50, true, 50, kCyan},
      {"HundredPercent", 100, 50, true, 50, kRed},
      {"MorePercent", 1000, 100, false, 100, kRed},
      {"AllVertically", -1, 100, true, 100, kCyan},  // the line at L covers the top row
  };
  for (const Case& c : cases) {
    Harness h;
    Shape(h, c.vertical ? 6 : 100, c.vertical ? 100 : 6, absColorTransform, c.vertical);
    h.control.SetPickWidth(c.pick_width);
    h.JumpTo(c.shown);
    BarFace want(h.host.surface(), c.vertical, kBlack);
    for (int p = 0; p < c.lit; ++p) want.At(p, c.color);
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << c.name;
  }
}

// PickWidth 50: one fade from b to L; 51: PickColor with a fade from position 0 to g.
TEST(AmpBarLines, FiftyFadesOverTheWholeLengthAndFiftyOneFromPositionZero) {
  for (const std::int32_t pick_width : {50, 51, 99}) {
    Harness h;
    Shape(h, 100, 4, absColorTransform, aboHorisontal, 4);  // b = 1, no frame
    h.control.SetPickWidth(pick_width);
    BarFace want(h.host.surface(), false, kBlack);
    const int g = (100 - pick_width) * 2 * 100 / 100 + 1;
    for (int i = 1; i < 100; ++i) {
      want.Line(i, pick_width == 50 ? Fade(kCyan, kRed, 1, 99, i)
                   : i <= g         ? Fade(kCyan, kRed, 0, g, i)
                                    : kRed);
    }
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << pick_width;
  }
}

// ---------------------------------------------------------------------------------------
// Borders, in both orientations, over the fill

TEST(AmpBarBorder, EachBorderInBothOrientationsWithTheOffsetOfTheFill) {
  struct Case {
    const char* name;
    std::int32_t border;
    int offset;  // b: the first cell's start
  };
  const Case cases[] = {
      {"None", abbNone, 0},     {"Single", abbSingle, 1}, {"Lowered", abbLowered, 1},
      {"Raised", abbRaised, 1}, {"Four", 4, 1},  // no frame, the fill one pixel in
      {"MinusOne", -1, -1},                      // no frame, the first cell at -1
  };
  for (const Case& c : cases) {
    for (const bool vertical : {false, true}) {
      Harness h;
      Shape(h, vertical ? 7 : 23, vertical ? 23 : 7, absStandart, vertical, c.border);
      h.JumpTo(50);  // level 12 (11.5): the cells that start below 12 lit
      BarFace want(h.host.surface(), vertical, kBlack);
      for (int p = c.offset; p < 23; p += 3) {
        const bool peak = p >= c.offset + 3 * ((75 * 23 / 100) / 3);
        want.Cell(p, 2, p > 11 ? kButtonShadow : peak ? kRed : kCyan);
      }
      want.Ring(c.border, kFrame);
      EXPECT_TRUE(FaceIs(h.host.surface(), want.face))
          << c.name << (vertical ? " vertical" : " horizontal");
    }
  }
}

// The same rings over the lines of the ColorTransform style.
TEST(AmpBarBorder, TheFrameLiesOverTheLinesToo) {
  for (const std::int32_t border : {abbSingle, abbLowered, abbRaised}) {
    for (const bool vertical : {false, true}) {
      Harness h;
      Shape(h, vertical ? 5 : 30, vertical ? 30 : 5, absColorTransform, vertical, border);
      h.control.SetPickWidth(0);
      BarFace want(h.host.surface(), vertical, kBlack);
      for (int i = 1; i <= 30; ++i) want.Line(i, kCyan);
      want.Ring(border, kFrame);
      EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << border << " " << vertical;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Orientation and Style beyond 0 and 1

TEST(AmpBarValues, OtherOrientationsDrawVerticallyAndOtherStylesAsLines) {
  struct Case {
    const char* name;
    std::int32_t style, orientation;        // drawn
    std::int32_t as_style, as_orientation;  // like
  };
  const Case cases[] = {
      {"OrientationTwo", 0, 2, 0, 1},
      {"OrientationMinusOne", 0, -1, 0, 1},
      {"StyleTwo", 2, 0, 1, 0},
      {"StyleMinusOne", -1, 1, 1, 1},
  };
  const auto face = [](std::int32_t style, std::int32_t orientation) {
    Harness h;
    Shape(h, 30, 30, style, orientation, abbLowered);
    h.JumpTo(60);
    return h.host.surface().Pixels();
  };
  for (const Case& c : cases)
    EXPECT_EQ(face(c.style, c.orientation), face(c.as_style, c.as_orientation)) << c.name;
}

// ---------------------------------------------------------------------------------------
// The limits

// An empty range lights nothing: every cell shows unlit and no line is drawn, where a
// level of 0 would light the line at b, or the cell below b that a peak zone beyond the
// whole length reaches.
TEST(AmpBarLimits, AnEmptyRangeLightsNothing) {
  struct Case {
    const char* name;
    std::int32_t style, orientation, border, tick_interval, pick_width;
  };
  const Case cases[] = {
      {"Cells", absStandart, aboHorisontal, abbNone, 1, 25},
      // b = 1, pitch 2: the cell at -1 covers position 0.
      {"CellsWithAZoneBelowTheFirst", absStandart, aboHorisontal, 4, 0, 200},
      {"CellsWithAZoneBelowTheFirstVertically", absStandart, aboVertical, 4, 0, 200},
      {"Lines", absColorTransform, aboHorisontal, abbNone, 1, 25},
      {"LinesInPickColor", absColorTransform, aboHorisontal, abbNone, 1, 100},
      {"LinesFadedFromZero", absColorTransform, aboHorisontal, abbNone, 1, 75},
  };
  for (const Case& c : cases) {
    Harness h;
    h.control.SetTickInterval(c.tick_interval);
    const bool vertical = c.orientation != aboHorisontal;
    Shape(h, vertical ? 6 : 30, vertical ? 30 : 6, c.style, c.orientation, c.border);
    h.control.SetPickWidth(c.pick_width);
    h.control.SetMin(100);  // Max = Min = 100, the shown value 100
    ASSERT_EQ(h.control.Max(), h.control.Min());
    BarFace want(h.host.surface(), vertical, kBlack);
    if (c.style == absStandart) {
      const int b = c.border == abbNone ? 0 : 1, pitch = 2 + c.tick_interval;
      for (int p = b; p < 30; p += pitch) want.Cell(p, 2, kButtonShadow);
    }
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// A fade of no length shows its end colour, PickColor.
TEST(AmpBarLimits, AFadeOfNoLengthShowsItsEndColour) {
  {
    // g = floor(1 * 2 * 40 / 100) = 0: the line at 0 in PickColor, not TickColor.
    Harness h;
    Shape(h, 40, 4, absColorTransform, aboHorisontal);
    h.control.SetPickWidth(99);
    BarFace want(h.host.surface(), false, kBlack);
    for (int i = 0; i < 40; ++i) want.Line(i, kRed);
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face));
  }
  {
    // b = 1 and L = 2: s = floor(50 * 2 / 100) + 1 = 2 = L. The line at 2, the top row.
    Harness h;
    Shape(h, 4, 2, absColorTransform, aboVertical, 4);
    BarFace want(h.host.surface(), true, kBlack);
    want.Line(1, kCyan);
    want.Line(2, kRed);
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face));
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// Colours from a bag beyond RGB split into parts beyond 0..255, which are held there.
TEST(AmpBarLimits, PartsBeyondARangeOfAByteAreHeldToIt) {
  struct Case {
    const char* name;
    std::int32_t tick, pick, pick_width;
    OLE_COLOR shown;
  };
  const Case cases[] = {
      {"BlueOf256", 0x1000000, 0xFF, 0, 0xFF0000},
      {"SystemColour", 0xFFFF00, static_cast<std::int32_t>(0x8000000F), 100, 0x00000F},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varTickColor", Variant::I4(c.tick)},
                                         {"varPickColor", Variant::I4(c.pick)},
                                         {"varPickW", Variant::I4(c.pick_width)},
                                         {"varStyle", Variant::I4(1)}});
    Harness h(&bag);
    const Surface& s = h.host.surface();
    for (int x = 0; x < s.Width(); ++x) EXPECT_EQ(s.At(x, 3), s.Resolve(c.shown)) << c.name << x;
  }
}

// A shown value beyond Max (a glide toward a target set before Max was lowered) lights
// what the level at L lights, and the lines beyond L stay outside.
TEST(AmpBarLimits, AValueBeyondMaxLightsTheWholeBar) {
  for (const std::int32_t style : {absStandart, absColorTransform}) {
    Harness beyond;
    Shape(beyond, 40, 6, style, aboHorisontal);
    beyond.control.SetPickWidth(25);
    beyond.control.SetValue(100);
    beyond.control.SetMax(10);  // the target stays 100, the glide goes on there
    beyond.control.SetSpeed(100);
    beyond.Ticks(200);
    ASSERT_EQ(beyond.control.Value(), 100);
    Harness at_max;
    Shape(at_max, 40, 6, style, aboHorisontal);
    at_max.control.SetPickWidth(25);
    EXPECT_EQ(beyond.host.surface().Pixels(), at_max.host.surface().Pixels()) << style;
    EXPECT_TRUE(beyond.host.errors.empty());
  }
}

// Cells without a pitch (from a bag) draw nothing; cells of no length neither.
TEST(AmpBarLimits, CellsWithoutAPitchOrALengthDrawNothing) {
  struct Case {
    const char* name;
    std::int32_t tick_width, tick_interval;
  };
  const Case cases[] = {{"PitchZero", 0, 0}, {"LengthZero", 0, 3}};
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varTickW", Variant::I4(c.tick_width)},
                                         {"varTickInterval", Variant::I4(c.tick_interval)},
                                         {"varBorder", Variant::I4(abbSingle)}});
    Harness h(&bag);
    BarFace want(h.host.surface(), false, kBlack);
    want.Ring(abbSingle, 0);
    EXPECT_TRUE(FaceIs(h.host.surface(), want.face)) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// The kept faces

// A redraw that copies the kept unlit and lit faces shows what the repaint in full draws
// (a surface with a recorder is drawn in full), at every level of every kind of bar.
TEST(AmpBarLayers, TheKeptFacesGiveTheFaceDrawnInFull) {
  struct Kind {
    std::int32_t style, orientation, border, tick_width, tick_interval;
  };
  const Kind kinds[] = {
      {0, 0, 0, 2, 1}, {0, 1, 1, 2, 1}, {0, 0, 4, 3, 0},  {0, 1, -1, 1, 0}, {0, 0, 2, 5, 4},
      {1, 0, 0, 2, 1}, {1, 1, 3, 2, 1}, {1, 0, -1, 2, 1}, {1, 1, 4, 2, 1},  {0, 1, 3, 4, 2},
  };
  const std::int32_t pick_widths[] = {-150, -10, 0, 1, 25, 50, 51, 75, 99, 100, 130, 400};
  const std::int32_t values[] = {-30, 0, 1, 2, 13, 49, 50, 74, 75, 76, 99, 100, 140};
  for (const Kind& k : kinds) {
    for (const std::int32_t pick_width : pick_widths) {
      Harness h;
      h.control.SetTickWidth(k.tick_width);
      h.control.SetTickInterval(k.tick_interval);
      Shape(h, k.orientation ? 9 : 41, k.orientation ? 41 : 9, k.style, k.orientation, k.border);
      h.control.SetPickWidth(pick_width);
      h.control.SetMin(-40);
      h.control.SetMax(150);
      h.control.SetMax(100);  // the shown value stays where it was, in the range
      for (const std::int32_t v : values) {
        h.JumpTo(v);
        const std::vector<Pixel> kept = h.host.surface().Pixels();
        QuietRecorder quiet;
        h.host.hDC().SetRecorder(&quiet);
        h.control.SetBackColor(h.control.BackColor());
        h.host.hDC().SetRecorder(nullptr);
        ASSERT_EQ(kept, h.host.surface().Pixels())
            << "style " << k.style << " orientation " << k.orientation << " border " << k.border
            << " cells " << k.tick_width << "+" << k.tick_interval << " PickWidth " << pick_width
            << " value " << v;
      }
    }
  }
}

// Button shadow as the system has it now, for the host below.
Pixel g_button_shadow = 0x808080;
Pixel ShadowThatChanges(int index) {
  return index == 0x10 ? g_button_shadow : FixedSystemColor(index);
}

// Levels below 0 and beyond L (a shown value outside the range, from a bag), an empty
// range, and a change of a system colour that the faces use: the kept faces still give
// the face drawn in full.
TEST(AmpBarLayers, TheKeptFacesHoldOutsideTheRangeAndAcrossASystemColourChange) {
  struct Case {
    const char* name;
    std::int32_t style, orientation, border, tick_interval, pick_width, max, min, shown;
  };
  const Case cases[] = {
      // The zone reaches below the first cell: at level 0 the cell at -1 covers position 0.
      {"BelowMinZoneBelowTheFirstCell", 0, 0, 4, 0, 200, 100, 0, 0},
      {"BelowMinCells", 0, 1, 2, 1, 200, 100, 0, -5},
      {"BelowMinLines", 1, 0, -1, 1, 25, 100, 0, -5},
      {"AboveMaxCells", 0, 0, 3, 1, 25, 100, 0, 130},
      {"AboveMaxLines", 1, 1, 2, 1, 75, 100, 0, 130},
      {"EmptyRangeCells", 0, 0, 4, 0, 200, 50, 50, 80},
      {"EmptyRangeLines", 1, 0, 2, 1, 100, 50, 50, 80},
  };
  for (const Case& c : cases) {
    g_button_shadow = 0x808080;
    const MemoryPropertyBag bag = BagOf({{"varStyle", Variant::I4(c.style)},
                                         {"varOri", Variant::I4(c.orientation)},
                                         {"varBorder", Variant::I4(c.border)},
                                         {"varTickInterval", Variant::I4(c.tick_interval)},
                                         {"varPickW", Variant::I4(c.pick_width)},
                                         {"varMax", Variant::I4(c.max)},
                                         {"varMin", Variant::I4(c.min)},
                                         {"varVal", Variant::I4(c.shown)}});
    HeadlessHost host(&ShadowThatChanges);
    AmpBar& bar = host.Create<AmpBar>(
        &bag, c.orientation ? std::pair{135.0f, 615.0f} : std::pair{615.0f, 135.0f});
    for (const Pixel shadow : {0x808080u, 0x404040u}) {
      g_button_shadow = shadow;
      bar.SetBackColor(bar.BackColor());
      const std::vector<Pixel> kept = host.surface().Pixels();
      QuietRecorder quiet;
      host.hDC().SetRecorder(&quiet);
      bar.SetBackColor(bar.BackColor());
      host.hDC().SetRecorder(nullptr);
      EXPECT_EQ(kept, host.surface().Pixels()) << c.name << " shadow " << Hex(shadow);
    }
    EXPECT_TRUE(host.errors.empty()) << c.name;
  }
}

}  // namespace
}  // namespace qbx
