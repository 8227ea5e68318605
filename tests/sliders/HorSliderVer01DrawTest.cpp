// HorSliderVer01 drawing: every pixel of the face (the bar in BackColor, the frame on the
// outermost ring, the thumb picture at its column, clipped at the edges), the pressed
// picture while dragging, and thumbs beyond the ends of the bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/sliders/HorSliderVer01Harness.h"

namespace qbx {
namespace {

using namespace hor_slider_test;
using test_support::operator<<;  // the cases print as their names

constexpr int kThumbWidthPx = 16;
constexpr int kSmallThumbHeightPx = 10;
constexpr int kBigThumbHeightPx = 16;

// The colours of the outermost ring of pixels: its four edges (corners excluded) and its
// four corners.
struct Ring {
  OLE_COLOR top, left, bottom, right;
  OLE_COLOR top_left, top_right, bottom_left, bottom_right;
};

Ring Uniform(OLE_COLOR c) { return {c, c, c, c, c, c, c, c}; }

// The frame of each Border. The lowered frame is a box in button shadow, then the right
// column (its whole height) and the bottom row in 3-D highlight, so the top-right and
// bottom-left corners are highlight; the raised frame swaps the two colours.
Ring RingFor(std::int32_t border, OLE_COLOR border_color, OLE_COLOR back) {
  switch (border) {
    case abbSingle:
      return Uniform(border_color);
    case abbLowered:
      return {.top = kButtonShadow,
              .left = kButtonShadow,
              .bottom = k3DHighlight,
              .right = k3DHighlight,
              .top_left = kButtonShadow,
              .top_right = k3DHighlight,
              .bottom_left = k3DHighlight,
              .bottom_right = k3DHighlight};
    case abbRaised:
      return {.top = k3DHighlight,
              .left = k3DHighlight,
              .bottom = kButtonShadow,
              .right = kButtonShadow,
              .top_left = k3DHighlight,
              .top_right = kButtonShadow,
              .bottom_left = kButtonShadow,
              .bottom_right = kButtonShadow};
    default:
      return Uniform(back);
  }
}

// The whole face the surface should hold: the bar in back, the ring, and the thumb with
// its left edge at pixel column thumb_col (clipped at the edges), when there is one.
Face ExpectedFace(const Surface& s, OLE_COLOR back, const Ring& ring, const Picture* thumb,
                  int thumb_col) {
  const int a = s.Width(), b = s.Height();
  Face f(s, back);
  for (int x = 1; x < a - 1; ++x) {
    f.Put(x, 0, ring.top);
    f.Put(x, b - 1, ring.bottom);
  }
  for (int y = 1; y < b - 1; ++y) {
    f.Put(0, y, ring.left);
    f.Put(a - 1, y, ring.right);
  }
  f.Put(0, 0, ring.top_left);
  f.Put(a - 1, 0, ring.top_right);
  f.Put(0, b - 1, ring.bottom_left);
  f.Put(a - 1, b - 1, ring.bottom_right);
  if (thumb != nullptr) f.Draw(*thumb, thumb_col, 0);
  return f;
}

// ---------------------------------------------------------------------------------------
// The artwork

TEST(HorSliderVer01Artwork, ThumbPicturesHaveTheirSizesAndThePressedOneDiffers) {
  const Picture small = ThumbPicture(false, false), small_pressed = ThumbPicture(false, true);
  const Picture big = ThumbPicture(true, false), big_pressed = ThumbPicture(true, true);
  for (const Picture* p : {&small, &small_pressed}) {
    EXPECT_EQ(p->width, kThumbWidthPx);
    EXPECT_EQ(p->height, kSmallThumbHeightPx);
  }
  for (const Picture* p : {&big, &big_pressed}) {
    EXPECT_EQ(p->width, kThumbWidthPx);
    EXPECT_EQ(p->height, kBigThumbHeightPx);
  }
  // Without a visible difference the pressed-picture tests below could not tell them apart.
  EXPECT_NE(small.pixels, small_pressed.pixels);
  EXPECT_NE(big.pixels, big_pressed.pixels);
}

// ---------------------------------------------------------------------------------------
// The new control

TEST(HorSliderVer01Face, NewControlIsALoweredBarWithTheSmallThumbAtTheLeftEnd) {
  Harness h;
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 100);
  ASSERT_EQ(s.Height(), 10);
  const Picture thumb = ThumbPicture(false, false);
  // The thumb covers the frame where it lies.
  EXPECT_TRUE(FaceIs(
      s, ExpectedFace(s, kButtonFace, RingFor(abbLowered, 0, kButtonFace), &thumb, /*col=*/0)));
  EXPECT_TRUE(h.creation_errors.empty());
}

TEST(HorSliderVer01Face, BigSizeDrawsTheSixteenPixelThumb) {
  Harness h;
  h.slider.SetSliderSize(sssBig);
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 100);
  ASSERT_EQ(s.Height(), 16);
  const Picture thumb = ThumbPicture(true, false);
  EXPECT_TRUE(FaceIs(
      s, ExpectedFace(s, kButtonFace, RingFor(abbLowered, 0, kButtonFace), &thumb, /*col=*/0)));
}

// ---------------------------------------------------------------------------------------
// The frame of each Border, for each thumb size, with the thumb in the middle.

struct FrameCase {
  const char* name;
  std::int32_t border;
  OLE_COLOR border_color;
};

class HorSliderVer01Frame
    : public ::testing::TestWithParam<std::tuple<FrameCase, std::int32_t /*SliderSize*/>> {};

TEST_P(HorSliderVer01Frame, LiesOnTheOutermostRingWithExactCorners) {
  const auto& [c, size] = GetParam();
  Harness h;
  h.slider.SetSliderSize(size);
  h.JumpTo(50);  // thumb at 630 twips: columns 42 to 57
  h.slider.SetBorderColor(c.border_color);
  h.slider.SetBorder(c.border);
  EXPECT_EQ(h.slider.Border(), c.border);

  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 100);
  ASSERT_EQ(s.Height(), size != 0 ? 16 : 10);
  const Picture thumb = ThumbPicture(size != 0, false);
  EXPECT_TRUE(FaceIs(
      s, ExpectedFace(s, kButtonFace, RingFor(c.border, c.border_color, kButtonFace), &thumb, 42)));
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Borders, HorSliderVer01Frame,
    ::testing::Combine(::testing::Values(FrameCase{"None", abbNone, 0x0000FF},
                                         FrameCase{"Single", abbSingle, 0x0000FF},
                                         FrameCase{"SingleSystemColour", abbSingle, kButtonShadow},
                                         FrameCase{"Lowered", abbLowered, 0x0000FF},
                                         FrameCase{"Raised", abbRaised, 0x0000FF},
                                         FrameCase{"Four", 4, 0x0000FF},
                                         FrameCase{"Seven", 7, 0x0000FF},
                                         FrameCase{"Negative", -1, 0x0000FF}),
                       ::testing::Values(sssSmall, sssBig, 5)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_Size" +
             std::to_string(std::get<1>(info.param));
    });

TEST(HorSliderVer01Face, BackColorFillsTheBar) {
  for (const OLE_COLOR back : {OLE_COLOR{0x00336699}, kWindowBackground, OLE_COLOR{0}}) {
    Harness h;
    h.JumpTo(50);
    h.slider.SetBackColor(back);
    const Surface& s = h.host.surface();
    const Picture thumb = ThumbPicture(false, false);
    EXPECT_TRUE(FaceIs(s, ExpectedFace(s, back, RingFor(abbLowered, 0, back), &thumb, 42)))
        << "BackColor " << Hex(back);
  }
}

TEST(HorSliderVer01Face, WiderBarKeepsTheFrameOnItsEdges) {
  Harness h(nullptr, std::pair{3000.0f, 600.0f});
  h.slider.SetBorder(abbRaised);
  h.JumpTo(100);  // the right end: 2760 twips, column 184
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 200);
  const Picture thumb = ThumbPicture(false, false);
  EXPECT_TRUE(
      FaceIs(s, ExpectedFace(s, kButtonFace, RingFor(abbRaised, 0, kButtonFace), &thumb, 184)));
}

// ---------------------------------------------------------------------------------------
// The thumb's column: x = round((Width - 240) * (shown - Min) / (Max - Min)) twips, ties to
// even, placed at pixel column round(x / 15); not clamped, clipped by the edges.

struct ThumbCase {
  const char* name;
  std::int32_t value, max, min;
  std::optional<int> col;  // none: wholly beyond the edges
};

class HorSliderVer01Thumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(HorSliderVer01Thumb, SitsAtItsColumnAndIsClippedByTheEdges) {
  const ThumbCase& c = GetParam();
  const auto bag = BagOf(
      {{"Value", Variant::I4(c.value)}, {"Max", Variant::I4(c.max)}, {"Min", Variant::I4(c.min)}});
  Harness h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  const Surface& s = h.host.surface();
  const Picture thumb = ThumbPicture(false, false);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, RingFor(abbLowered, 0, kButtonFace),
                                     c.col ? &thumb : nullptr, c.col.value_or(0))));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, HorSliderVer01Thumb,
    ::testing::Values(
        ThumbCase{"Min", 0, 100, 0, 0}, ThumbCase{"One", 1, 100, 0, 1},  // 13 twips, 0.87 pixels
        ThumbCase{"Three", 3, 100, 0, 3},                                // 38 twips, 2.53 pixels
        ThumbCase{"Five", 5, 100, 0, 4},                                 // 63 twips, 4.2 pixels
        ThumbCase{"Middle", 50, 100, 0, 42}, ThumbCase{"Max", 100, 100, 0, 84},
        ThumbCase{"OffsetRange", 60, 110, 10, 42},
        // 7.5 twips rounds to 8 (0.53 pixels), 22.5 to 22 (1.47 pixels).
        ThumbCase{"TwipTieUp", 15, 2520, 0, 1}, ThumbCase{"TwipTieDown", 45, 2520, 0, 1},
        ThumbCase{"PartlyBeyondTheRight", 110, 100, 0, 92},              // 1386 twips
        ThumbCase{"PartlyBeyondTheLeft", -10, 100, 0, -8},               // -126 twips
        ThumbCase{"WhollyBeyondTheRight", 50, 40, 0, std::nullopt},      // 1575 twips
        ThumbCase{"RestoredBeyondMax", 500, 100, 0, std::nullopt},       // 6300 twips
        ThumbCase{"FarBeyondTheRight", 2000000000, 1, 0, std::nullopt},  // 2.5e12 twips
        ThumbCase{"FarBeyondTheLeft", -2000000000, 1, 0, std::nullopt},
        ThumbCase{"EmptyRangeAtTheLeftEnd", 5, 0, 0, 0},
        ThumbCase{"EmptyRangeOnItsValue", 7, 7, 7, 0},
        ThumbCase{"ReversedRange", 200, 100, 200, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorSliderVer01Thumb, GlideToFiftyEndsAtColumnFortyTwo) {
  Harness h;
  h.slider.SetValue(50);
  h.Ticks(26);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  const Surface& s = h.host.surface();
  const Picture thumb = ThumbPicture(false, false);
  EXPECT_TRUE(
      FaceIs(s, ExpectedFace(s, kButtonFace, RingFor(abbLowered, 0, kButtonFace), &thumb, 42)));
}

TEST(HorSliderVer01Thumb, MaxLoweredBelowTheValueHidesTheThumbUntilItGlidesBack) {
  Harness h;
  h.JumpTo(50);
  h.slider.SetMax(40);  // 1575 twips: wholly beyond the right edge
  const Surface& s = h.host.surface();
  const Ring ring = RingFor(abbLowered, 0, kButtonFace);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, nullptr, 0)));
  EXPECT_EQ(h.slider.Value(), 50);

  h.slider.SetValue(50);  // clamped to 40: glides back in steps of 0.8
  h.Ticks(100);
  ASSERT_EQ(h.slider.Value(), 40);
  const Picture thumb = ThumbPicture(false, false);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, &thumb, 84)));
}

TEST(HorSliderVer01Thumb, RestoredBeyondMaxShowsAfterGlidingBack) {
  const auto bag = BagOf({{"Value", Variant::I4(500)}, {"Max", Variant::I4(100)}});
  Harness h(&bag);
  const Surface& s = h.host.surface();
  const Ring ring = RingFor(abbLowered, 0, kButtonFace);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, nullptr, 0)));

  h.slider.SetValue(60);
  h.Ticks(221);  // 220 steps of 2, then the end
  ASSERT_EQ(h.slider.Value(), 60);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  const Picture thumb = ThumbPicture(false, false);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, &thumb, 50)));  // 756 twips
}

// ---------------------------------------------------------------------------------------
// The pressed picture shows from the first tick after an accepted press while Downed is
// true, and the normal one again after the release.

struct PressedCase {
  const char* name;
  bool downed, enabled;
  std::int16_t button;
  std::int32_t size;
  bool pressed_look;
};

class HorSliderVer01Pressed : public ::testing::TestWithParam<PressedCase> {};

TEST_P(HorSliderVer01Pressed, ShowsFromTheFirstTickUntilTheRelease) {
  const PressedCase& c = GetParam();
  Harness h;
  h.slider.SetSliderSize(c.size);
  h.slider.SetDowned(ToVBool(c.downed));
  h.slider.SetEnabled(ToVBool(c.enabled));
  h.JumpTo(50);  // the thumb at column 42
  const bool big = c.size != 0;
  const Picture normal = ThumbPicture(big, false);
  const Picture pressed = ThumbPicture(big, true);
  const Surface& s = h.host.surface();
  const Ring ring = RingFor(abbLowered, 0, kButtonFace);

  h.host.MouseDown(c.button, 0, 750, kAnyYTwips);  // targets 50, the shown value
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, &normal, 42)))
      << "no redraw on the press";

  h.Ticks(1);
  EXPECT_TRUE(
      FaceIs(s, ExpectedFace(s, kButtonFace, ring, c.pressed_look ? &pressed : &normal, 42)))
      << "first tick";

  h.host.MouseMove(c.button, 0, 1380, kAnyYTwips);  // drags on to 100 when dragging
  h.Ticks(5);
  const int col = h.slider.Dragging() ? 50 : 42;  // 60: 756 twips
  EXPECT_EQ(h.slider.Value(), h.slider.Dragging() ? 60 : 50);
  EXPECT_TRUE(
      FaceIs(s, ExpectedFace(s, kButtonFace, ring, c.pressed_look ? &pressed : &normal, col)))
      << "while dragging";

  h.host.MouseUp(kLeft, 0, 1380, kAnyYTwips);
  EXPECT_TRUE(FaceIs(s, ExpectedFace(s, kButtonFace, ring, &normal, col))) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, HorSliderVer01Pressed,
    ::testing::Values(PressedCase{"Downed", true, true, kLeft, sssSmall, true},
                      PressedCase{"DownedBig", true, true, kLeft, sssBig, true},
                      PressedCase{"NotDowned", false, true, kLeft, sssSmall, false},
                      PressedCase{"NotDownedBig", false, true, kLeft, sssBig, false},
                      PressedCase{"RightButton", true, true, kRight, sssSmall, false},
                      PressedCase{"Disabled", true, false, kLeft, sssSmall, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qbx
