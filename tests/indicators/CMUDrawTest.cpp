// CMU drawing: the rings from the rim to the core as pixels, the current colour's mix,
// the limits (an empty range, a core of half the height, system colours, parts beyond
// 0..255, cores from a bag), the discs as a recorder hears them, and the face drawn a row
// at a time against the same discs drawn one after another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Procedures.h"
#include "indicators/CMU.h"
#include "tests/indicators/IndicatorHarness.h"

namespace qbx {
namespace {

using namespace indicator_test;
using Harness = IndicatorHarness<CMU>;

// A lamp sized to size x size pixels.
std::pair<float, float> Square(int size) { return {size * kTwipsPerPixel, size * kTwipsPerPixel}; }

// The red part of the pixel at (x, y).
int RedAt(const Surface& s, int x, int y) {
  return static_cast<int>(RgbFromPixel(s.At(x, y)) & 0xFF);
}

// The face of discs round (cx, cy) of radii from big down to small, each in colour(r):
// a pixel shows the smallest disc that holds it (dx * dx + dy * dy <= r * r + r).
Face DiscsFace(const Surface& s, OLE_COLOR back, int cx, int cy, int big, int small,
               const std::function<OLE_COLOR(int)>& colour) {
  Face f(s, back);
  for (int y = 0; y < f.Height(); ++y)
    for (int x = 0; x < f.Width(); ++x) {
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      for (int r = small; r <= big; ++r) {
        if (d <= r * r + r) {
          f.Put(x, y, colour(r));
          break;
        }
      }
    }
  return f;
}

// Hears the discs of a redraw.
class DiscRecorder : public QuietRecorder {
 public:
  struct Disc {
    int cx, cy, r;
    Pixel outline, fill;
  };
  std::vector<Disc> discs;
  int clears = 0;
  void Clear(Pixel) override { ++clears; }
  void Circle(int cx, int cy, int r, Pixel outline, Pixel fill) override {
    discs.push_back({cx, cy, r, outline, fill});
  }
};

// ---------------------------------------------------------------------------------------
// The rings at the design size, red 0xFF on black, ColorTransformPercent 20

TEST(CMUDraw, AtMaxTheRedPartRunsFromNineAtTheRimTo255AtTheCore) {
  Harness h;
  const Surface& s = h.host.surface();
  // Along the centre row from the rim (x = 34 + 33) in to the core's edge (x = 34 + 6).
  const int want[] = {9,   18,  27,  36,  46,  55,  64,  73,  82,  91,  100, 109, 118, 128,
                      137, 146, 155, 164, 173, 182, 191, 200, 209, 219, 228, 237, 246, 255};
  for (int i = 0; i < 28; ++i) {
    EXPECT_EQ(RedAt(s, 67 - i, 34), want[i]) << "ring " << 33 - i;
    EXPECT_EQ(RedAt(s, 1 + i, 34), want[i]) << "ring " << 33 - i << " on the left";
    EXPECT_EQ(RedAt(s, 34, 1 + i), want[i]) << "ring " << 33 - i << " above";
  }
  EXPECT_EQ(s.At(34, 34), PixelFromRgb(0xFF)) << "the core is Color";
  EXPECT_EQ(s.At(0, 34), PixelFromRgb(0)) << "outside the rim the background shows";
  EXPECT_EQ(s.At(0, 0), PixelFromRgb(0));
  EXPECT_FALSE(s.HasUserScale()) << "no Scale";
  EXPECT_EQ(h.host.FillColor(), 0xFFu) << "the last disc drawn is the core";
}

TEST(CMUDraw, AtFiftyTheCurrentRedIs128AndTheRimFive) {
  Harness h;
  h.JumpTo(50);
  const Surface& s = h.host.surface();
  EXPECT_EQ(s.At(34, 34), PixelFromRgb(128)) << "127.5 rounds to the even 128";
  EXPECT_EQ(RedAt(s, 67, 34), 5);
  EXPECT_EQ(RedAt(s, 40, 34), 128) << "the core's edge";
}

// A core of 0 percent: the discs go down to radius 0, the centre pixel alone in Color,
// and the rings step by 255 / 34 = 7.5 from it (247.5 rounds to the even 248).
TEST(CMUDraw, ACoreOfZeroGoesDownToTheCentrePixel) {
  Harness h;
  h.control.SetColorTransformPercent(0);
  const Surface& s = h.host.surface();
  EXPECT_EQ(s.At(34, 34), PixelFromRgb(0xFF));
  EXPECT_EQ(RedAt(s, 35, 34), 248) << "radius 1";
  EXPECT_EQ(RedAt(s, 35, 35), 248) << "radius 1: 1 + 1 <= 1 * 1 + 1";
  EXPECT_EQ(RedAt(s, 36, 34), 240) << "radius 2";
  EXPECT_EQ(RedAt(s, 67, 34), 8) << "the rim, radius 33: 255 - 33 * 7.5 = 7.5, to the even 8";
}

// With RGB colours, Max makes the core exactly Color, Min the whole lamp BackColor.
TEST(CMUDraw, AtMinTheWholeLampIsBackColor) {
  Harness h;
  h.control.SetColor(0x40C0FF);
  h.control.SetBackColor(0x204060);
  EXPECT_EQ(h.host.surface().At(34, 34), PixelFromRgb(0x40C0FF));
  h.JumpTo(0);
  EXPECT_TRUE(FaceIs(h.host.surface(), Face(h.host.surface(), 0x204060)));
}

// The sound results at the limits that the arithmetic meets.
TEST(CMUDraw, LimitsDrawASoundFace) {
  struct Case {
    const char* name;
    int size;  // pixels
    std::function<void(Harness&)> set;
    // The face: discs round (cx, cy) from big down to small, each in colour; big < small
    // leaves the background alone.
    int cx, cy, big, small;
    OLE_COLOR back;
    std::function<OLE_COLOR(int)> colour;
  };
  const auto flat = [](OLE_COLOR c) { return [c](int) { return c; }; };
  const Case cases[] = {
      // An empty range shows the lamp in BackColor.
      {"EmptyRange", 68,
       [](Harness& h) {
         h.control.SetBackColor(0x123456);
         h.control.SetMin(100);
       },
       34, 34, 0, 1, 0x123456, flat(0)},
      // A core of half the height is drawn alone, in the current colour.
      {"CoreOfHalfTheHeight68", 68, [](Harness& h) { h.control.SetColorTransformPercent(100); }, 34,
       34, 34, 34, 0, flat(0xFF)},
      {"CoreOfHalfTheHeightAtFifty", 68,
       [](Harness& h) {
         h.control.SetColorTransformPercent(100);
         h.JumpTo(50);
       },
       34, 34, 34, 34, 0, flat(128)},
      // 69 = 4 * 17 + 1: the one disc of radius 34, the core; 71: none.
      {"Percent100At69", 69, [](Harness& h) { h.control.SetColorTransformPercent(100); }, 34, 34,
       34, 34, 0, flat(0xFF)},
      {"Percent100At71", 71, [](Harness& h) { h.control.SetColorTransformPercent(100); }, 36, 36, 0,
       1, 0, flat(0)},
      // A core above 100 percent from a bag lies beyond the rim: no disc.
      {"PercentAbove100", 68,
       [](Harness& h) {
         const MemoryPropertyBag bag = BagOf({{"varPickW", Variant::I4(300)}});
         h.control.ReadProperties(bag);
       },
       34, 34, 0, 1, 0, flat(0)},
      // A negative core from a bag is a core of radius 0.
      {"NegativePercent", 20,
       [](Harness& h) {
         const MemoryPropertyBag bag = BagOf({{"varPickW", Variant::I4(-50)}});
         h.control.ReadProperties(bag);
       },
       10, 10, 9, 0, 0,
       [](int r) {
         // m = 255, slope -255 / 10 from the core at radius 0.
         return JoinColor(static_cast<std::int32_t>(std::nearbyint(255 - r * 25.5)), 0, 0);
       }},
      // A colour beyond RGB that is no system colour mixes as the surface shows it (its
      // high byte left out): at Min the lamp is the background all over, and a restored
      // Color at Max is the colour of its three low bytes.
      {"BackColorBeyondRgbAtMin", 68,
       [](Harness& h) {
         h.control.SetBackColor(0x01204060);
         h.JumpTo(0);
       },
       34, 34, 0, 1, 0x204060, flat(0)},
      {"ColorBeyondRgbFromABag", 68,
       [](Harness& h) {
         const MemoryPropertyBag bag =
             BagOf({{"varPickColor", Variant::I4(0x010000FF)}, {"varPickW", Variant::I4(100)}});
         h.control.ReadProperties(bag);
       },
       34, 34, 34, 34, 0, flat(0xFF)},
  };
  for (const Case& c : cases) {
    Harness h(nullptr, Square(c.size));
    c.set(h);
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
    EXPECT_TRUE(FaceIs(h.host.surface(),
                       DiscsFace(h.host.surface(), c.back, c.cx, c.cy, c.big, c.small, c.colour)))
        << c.name;
  }
}

// A system colour is resolved to its RGB value before it is split; the host's background
// still takes the value itself.
TEST(CMUDraw, SystemColoursMixAsTheirRgbValues) {
  const OLE_COLOR face = RgbFromPixel(FixedSystemColor(15));    // button face
  const OLE_COLOR shadow = RgbFromPixel(FixedSystemColor(16));  // button shadow
  {
    Harness h;
    h.control.SetBackColor(kButtonFace);
    EXPECT_EQ(h.host.BackColor(), kButtonFace);
    EXPECT_EQ(h.host.surface().At(34, 34), PixelFromRgb(0xFF));
    EXPECT_EQ(h.host.surface().At(0, 0), PixelFromRgb(face));
    h.JumpTo(0);
    EXPECT_TRUE(FaceIs(h.host.surface(), Face(h.host.surface(), kButtonFace)))
        << "at Min the lamp is the button face all over";
  }
  {
    const MemoryPropertyBag bag = BagOf({{"varPickColor", Variant::I4(-2147483632)}});  // shadow
    Harness h(&bag);
    ASSERT_EQ(h.control.Color(), kButtonShadow);
    EXPECT_EQ(h.host.surface().At(34, 34), PixelFromRgb(shadow)) << "the core at Max";
  }
}

// A shown value beyond the range (from a bag) mixes beyond Color or BackColor: the parts
// are held to 0..255.
TEST(CMUDraw, PartsBeyondTheirRangeAreHeld) {
  struct Case {
    std::int32_t shown;
    int core_red, rim_red;
  };
  // 200 of 0..100: k = -1, m = 510 (held to 255), rim 510 - 27 * 510 / 28 = 18.2.
  // -1000: m = -2550, every ring below 0.
  const Case cases[] = {{200, 255, 18}, {-1000, 0, 0}};
  for (const Case& c : cases) {
    const MemoryPropertyBag bag =
        BagOf({{"varVal", Variant::I4(c.shown)}, {"varPickW", Variant::I4(20)}});
    Harness h(&bag, Square(68));
    EXPECT_EQ(RedAt(h.host.surface(), 34, 34), c.core_red) << c.shown;
    EXPECT_EQ(RedAt(h.host.surface(), 67, 34), c.rim_red) << c.shown;
    EXPECT_TRUE(h.host.errors.empty()) << c.shown;
  }
}

// ---------------------------------------------------------------------------------------
// The discs as a recorder hears them: a clear, then one filled circle per ring from the
// rim to the core, outline and fill alike, round (H * 15 / 2, H * 15 / 2) twips.

TEST(CMUDraw, ARecorderHearsEveryDiscFromTheRimToTheCore) {
  struct Case {
    int size, cx, rim, core;
  };
  const Case cases[] = {{68, 34, 33, 6}, {69, 34, 34, 6}, {71, 36, 34, 7}, {16, 8, 7, 1}};
  for (const Case& c : cases) {
    Harness h(nullptr, Square(c.size));
    DiscRecorder recorder;
    h.host.hDC().SetRecorder(&recorder);
    h.control.SetBackColor(0);
    h.host.hDC().SetRecorder(nullptr);
    EXPECT_EQ(recorder.clears, 1) << c.size;
    ASSERT_EQ(recorder.discs.size(), static_cast<std::size_t>(c.rim - c.core + 1)) << c.size;
    for (std::size_t i = 0; i < recorder.discs.size(); ++i) {
      const DiscRecorder::Disc& d = recorder.discs[i];
      EXPECT_EQ(d.r, c.rim - static_cast<int>(i)) << c.size;
      EXPECT_EQ(d.cx, c.cx) << c.size;
      EXPECT_EQ(d.cy, c.cx) << c.size;
      EXPECT_EQ(d.outline, d.fill) << c.size;
    }
    EXPECT_EQ(recorder.discs.back().fill, PixelFromRgb(0xFF)) << "the core is Color";
  }
}

// Drawn a row at a time, the face is pixel for pixel the one that the discs drawn one
// after another leave (what a recorder makes the lamp draw), over sizes, cores, values
// and colours, and the FillColor is the last disc's.
TEST(CMUDraw, TheFaceDrawnByRowsIsTheFaceOfTheDiscsOneAfterAnother) {
  const int sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 16, 33, 50, 67, 68, 69, 70, 71, 97, 100, 160};
  const std::int16_t percents[] = {0, 1, 13, 20, 50, 77, 99, 100};
  const std::int32_t values[] = {100, 73, 50, 1, 0};
  const OLE_COLOR colours[][2] = {
      {0xFF, 0}, {0x40C0FF, 0x102030}, {0x00FF00, kButtonFace}, {0xFFFFFF, 0xFFFFFF}};
  for (const int size : sizes) {
    Harness h(nullptr, Square(size));
    for (const std::int16_t percent : percents) {
      h.control.SetColorTransformPercent(percent);
      for (const std::int32_t value : values) {
        h.JumpTo(value);
        for (const auto& pair : colours) {
          h.control.SetColor(pair[0]);
          h.control.SetBackColor(pair[1]);
          const Surface& s = h.host.surface();
          QuietRecorder quiet;
          h.host.hDC().SetRecorder(&quiet);
          h.control.SetBackColor(pair[1]);
          h.host.hDC().SetRecorder(nullptr);
          Face one_by_one(s, 0);
          one_by_one.Copy(s);
          const OLE_COLOR fill = h.host.FillColor();
          h.control.SetBackColor(pair[1]);
          ASSERT_TRUE(FaceIs(s, one_by_one)) << size << " px, " << percent << " %, value " << value
                                             << ", " << Hex(pair[0]) << " on " << Hex(pair[1]);
          EXPECT_EQ(h.host.FillColor(), fill);
        }
      }
    }
  }
}

// A face drawn twice running is kept and copied by the redraws with the same fields, also
// after another face in between: the pixels and the FillColor are those of a full redraw.
TEST(CMUDraw, AKeptFaceIsTheFaceDrawnInFull) {
  Harness h;
  const Surface& s = h.host.surface();
  const OLE_COLOR colours[] = {0xFF, 0xFF, 0x00FF00, 0xFF, 0xFF, 0x00FF00, 0x00FF00, 0xFF};
  QuietRecorder quiet;
  for (const OLE_COLOR colour : colours) {
    h.control.SetColor(colour);
    Face kept(s, 0);
    kept.Copy(s);
    const OLE_COLOR fill = h.host.FillColor();
    h.host.hDC().SetRecorder(&quiet);  // drawn in full
    h.control.SetBackColor(0);
    h.host.hDC().SetRecorder(nullptr);
    EXPECT_TRUE(FaceIs(s, kept));
    EXPECT_EQ(h.host.FillColor(), fill);
  }
}

}  // namespace
}  // namespace qbx
