// Nested discs drawn a row at a time: pixel for pixel what the same discs leave when
// Circle draws them one after another from the largest to the smallest, whatever the
// surface's size, the centre (on it, near an edge or off it), the radii, the colours and
// the scale; over a clear (written, or pending), after other drawing, and again with the
// same radii in new colours (the kept rows and rings) and with others; with the palette
// writer's wide writes and with its plain loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Palette.h"
#include "common/Surface.h"

namespace qbx {
namespace {

// A colour for disc i of a set, distinct from its neighbours'.
OLE_COLOR ColourOf(int i, int salt) {
  return static_cast<OLE_COLOR>((i * 0x3D1F7 + salt * 0x10101 + 0x123456) & 0xFFFFFF);
}

struct DiscSet {
  int width, height;  // pixels
  double x, y;        // the centre, current coordinates
  int inner;          // the first disc's radius in units
  double unit;        // current coordinates a unit of radius
  int count;          // discs
  bool user_scale;    // a scale of 10 units to the pixel
};

// Draws the discs both ways on two surfaces alike and compares them pixel by pixel; three
// times over, in new colours each time, as a lamp's glide redraws them (the second and the
// third draw of the same discs find their rings kept).
::testing::AssertionResult SameAsOneByOne(const DiscSet& c, int salt, bool scribble) {
  Surface rows, one_by_one;
  for (Surface* s : {&rows, &one_by_one}) {
    s->SetSize(c.width, c.height, 0x808080);
    if (c.user_scale) s->Scale(0, 0, c.width * 10.0, c.height * 10.0);
  }
  for (int pass = 0; pass < 3; ++pass) {
    const OLE_COLOR back = pass == 1 ? 0x0F0F0F : 0x2F1F0F;
    for (Surface* s : {&rows, &one_by_one}) {
      s->Clear(back);
      if (scribble)
        s->FilledBox(0, 0, c.width * 7.0, c.height * 7.0, 0x00FF00);  // not a clear alone
    }
    std::vector<OLE_COLOR> colours;
    for (int i = 0; i < c.count; ++i) colours.push_back(ColourOf(i, salt + 7 * pass));
    rows.Discs(c.x, c.y, c.inner, c.unit, colours);
    for (int i = c.count - 1; i >= 0; --i)
      one_by_one.Circle(c.x, c.y, (c.inner + i) * c.unit, colours[i], colours[i]);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (rows.At(x, y) != one_by_one.At(x, y))
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") of " << c.width << " x " << c.height
                 << ", centre (" << c.x << ", " << c.y << "), radii from " << c.inner << " x "
                 << c.unit << ", " << c.count << " discs, draw " << pass + 1;
  }
  return ::testing::AssertionSuccess();
}

// Each test runs with the wide writes (where the processor has them) and without.
class SurfaceDiscs : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { PaletteWriter::SetWide(GetParam()); }
  void TearDown() override { PaletteWriter::SetWide(true); }
};

INSTANTIATE_TEST_SUITE_P(Writes, SurfaceDiscs, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Wide" : "Plain");
                         });

TEST_P(SurfaceDiscs, EveryPixelAsTheDiscsOneAfterAnotherLeaveIt) {
  const DiscSet cases[] = {
      // Lamps: centred, 15 twips a pixel of radius.
      {68, 68, 510, 510, 6, 15, 28, false},
      {69, 69, 517.5, 517.5, 6, 15, 29, false},
      {71, 71, 532.5, 532.5, 7, 15, 28, false},
      {272, 272, 2040, 2040, 27, 15, 109, false},  // a pending clear beneath
      {271, 273, 2032.5, 2047.5, 27, 15, 109, false},
      {138, 70, 1035, 525, 5, 15, 30, false},   // a pending clear, rows clipped
      {200, 120, 1500, 900, 0, 15, 60, false},  // wider than the discs
      {1, 1, 7.5, 7.5, 0, 15, 1, false},
      // Off-centre, clipped at every edge, and off the surface.
      {40, 30, 0, 0, 3, 15, 25, false},
      {40, 30, 600, 450, 0, 15, 30, false},
      {40, 30, -150, 200, 2, 15, 20, false},
      {40, 30, 300, 2000, 0, 15, 30, false},
      {100, 100, 750, 750, 10, 15, 1, false},  // one disc
      // Radii that are not whole pixels, and several discs on one pixel radius.
      {50, 50, 375, 375, 0, 7, 60, false},
      {50, 50, 375, 375, 1, 22.5, 15, false},
      {50, 50, 375, 375, 0, 0, 5, false},
      // A user scale of 10 units to the pixel.
      {60, 60, 300, 300, 2, 10, 25, true},
      {60, 60, 305, 296, 1, 13, 20, true},
  };
  for (const DiscSet& c : cases) {
    for (int salt = 0; salt < 3; ++salt) {
      EXPECT_TRUE(SameAsOneByOne(c, salt, false));
      EXPECT_TRUE(SameAsOneByOne(c, salt, true)) << "over other drawing";
    }
  }
}

// Sizes and radii swept: every lamp from 0 to 90 pixels with every core.
TEST_P(SurfaceDiscs, EveryLampSizeWithEveryCore) {
  for (int size = 0; size <= 90; ++size) {
    for (int core = 0; core <= size / 2; core += 1 + size / 20) {
      const int count = size / 2 - core + 1;  // from the core out to half the size
      const DiscSet c{size, size, size * 7.5, size * 7.5, core, 15, count, false};
      ASSERT_TRUE(SameAsOneByOne(c, size + core, false));
    }
  }
}

// Discs drawn again with the same radii (the rows kept) and with other radii in between.
TEST_P(SurfaceDiscs, KeptRowsServeOnlyTheirOwnRadii) {
  Surface rows, one_by_one;
  for (Surface* s : {&rows, &one_by_one}) s->SetSize(80, 80, 0);
  const struct {
    int inner, count;
  } passes[] = {{5, 30}, {5, 30}, {2, 33}, {5, 30}, {5, 20}, {0, 1}};
  int salt = 0;
  for (const auto& p : passes) {
    std::vector<OLE_COLOR> colours;
    for (int i = 0; i < p.count; ++i) colours.push_back(ColourOf(i, ++salt));
    rows.Clear(0x202020);
    one_by_one.Clear(0x202020);
    rows.Discs(600, 600, p.inner, 15, colours);
    for (int i = p.count - 1; i >= 0; --i)
      one_by_one.Circle(600, 600, (p.inner + i) * 15.0, colours[i], colours[i]);
    EXPECT_EQ(rows.Pixels(), one_by_one.Pixels()) << p.inner << " " << p.count;
  }
}

// On a small surface a clear right after discs drawn from their map is held for the next
// discs: any other drawing that follows lands on the clear all the same.
TEST_P(SurfaceDiscs, AClearHeldForDiscsIsThereForOtherDrawing) {
  using Draw = void (*)(Surface&);
  const struct {
    const char* what;
    Draw draw;
  } cases[] = {
      {"row", [](Surface& s) { s.Line(30, 150, 600, 150, 0x0000FF); }},
      {"column", [](Surface& s) { s.Line(150, 30, 150, 600, 0x0000FF); }},
      {"sloped line", [](Surface& s) { s.Line(0, 0, 600, 450, 0x0000FF); }},
      {"box", [](Surface& s) { s.Box(45, 45, 450, 300, 0x0000FF); }},
      {"filled box", [](Surface& s) { s.FilledBox(45, 45, 450, 300, 0x0000FF); }},
      {"circle", [](Surface& s) { s.Circle(300, 300, 150, 0x0000FF, 0x00FF00); }},
      {"picture",
       [](Surface& s) {
         Picture p;
         p.width = 3;
         p.height = 2;
         p.pixels = {1, 2, 3, 4, 5, 6};
         s.DrawPicture(p, 150, 150, false, 0);
       }},
      {"put back",
       [](Surface& s) {
         Picture p;
         p.width = 2;
         p.height = 2;
         p.pixels = {1, 2, 3, 4};
         s.PutBack(p);
       }},
  };
  for (const auto& c : cases) {
    Surface held, plain;
    held.SetSize(40, 40, 0);
    plain.SetSize(40, 40, 0);
    std::vector<OLE_COLOR> colours;
    for (int i = 0; i < 18; ++i) colours.push_back(ColourOf(i, 1));
    for (int pass = 0; pass < 2; ++pass) {  // the second time from the map
      held.Clear(0x202020);
      held.Discs(300, 300, 2, 15, colours);
    }
    held.Clear(0x303030);
    plain.Clear(0x303030);
    c.draw(held);
    c.draw(plain);
    EXPECT_EQ(held.Pixels(), plain.Pixels()) << c.what;
  }
}

// The wide writes turned off between two redraws of the same discs, and on again: the map
// made for one way of writing is not read the other way.
TEST(SurfaceDiscsWrites, TheWritesChangedBetweenRedraws) {
  Surface rows, one_by_one;
  for (Surface* s : {&rows, &one_by_one}) s->SetSize(68, 68, 0);
  for (int pass = 0; pass < 6; ++pass) {
    PaletteWriter::SetWide(pass / 2 % 2 == 0);
    std::vector<OLE_COLOR> colours;
    for (int i = 0; i < 28; ++i) colours.push_back(ColourOf(i, pass));
    rows.Clear(0x202020);
    one_by_one.Clear(0x202020);
    rows.Discs(510, 510, 6, 15, colours);
    for (int i = 27; i >= 0; --i)
      one_by_one.Circle(510, 510, (6 + i) * 15.0, colours[i], colours[i]);
    EXPECT_EQ(rows.Pixels(), one_by_one.Pixels()) << "pass " << pass;
  }
  PaletteWriter::SetWide(true);
}

// A recorder hears each disc as the Circle it stands for, from the largest to the smallest.
TEST(SurfaceDiscsRecorded, ARecorderHearsTheDiscsOneByOne) {
  struct Heard : SurfaceRecorder {
    std::vector<int> radii;
    void Clear(Pixel) override {}
    void Line(int, int, int, int, Pixel) override {}
    void Box(int, int, int, int, Pixel, bool) override {}
    void Circle(int, int, int r, Pixel outline, Pixel fill) override {
      EXPECT_EQ(outline, fill);
      radii.push_back(r);
    }
    void DrawPicture(const Picture&, int, int, bool, Pixel) override {}
  } heard;
  Surface s;
  s.SetSize(20, 20, 0);
  s.SetRecorder(&heard);
  s.Discs(150, 150, 2, 15, {1, 2, 3, 4});
  EXPECT_EQ(heard.radii, (std::vector<int>{5, 4, 3, 2}));
}

}  // namespace
}  // namespace qbx
