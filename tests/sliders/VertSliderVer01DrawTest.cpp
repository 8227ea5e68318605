// VertSliderVer01 drawing: every pixel of the face in the upward coordinates (the bar in
// BackColor, the frame of each Border on the outermost ring, the thumb picture at its
// row, clipped at the edges) and the pressed picture while dragging.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "sliders/VertSliderVer01.h"
#include "tests/sliders/SliderHarness.h"

namespace qbx {
namespace {

using namespace slider_test;
using test_support::operator<<;  // the cases print as their names
using H = SliderHarness<VertSliderVer01>;

constexpr int kThumbHeightPx = 16;
constexpr int kSmallThumbWidthPx = 10;
constexpr int kBigThumbWidthPx = 16;

Picture Thumb(bool big, bool pressed) {
  if (big)
    return AssetPicture(pressed ? "VertSliderVer01/ilBig2.bmp" : "VertSliderVer01/ilBig1.bmp");
  return AssetPicture(pressed ? "VertSliderVer01/ilMain2.bmp" : "VertSliderVer01/ilMain1.bmp");
}

// The frame of each Border on the outermost ring. Lowered: the highlight box reaches one
// row above the control, so the right column and the bottom row are highlight; the left
// column (with both its corners) and the top row but its last pixel are shadow. Raised
// swaps the two colours.
void PaintFrame(Face& f, std::int32_t border, OLE_COLOR border_color) {
  const int r = f.Width() - 1, b = f.Height() - 1;
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    f.Fill(r, 0, r, b, bottom_right);  // right column
    f.Fill(0, b, r, b, bottom_right);  // bottom row
    f.Fill(0, 0, 0, b, top_left);      // left column, both corners
    f.Fill(0, 0, r - 1, 0, top_left);  // top row, all but the top-right corner
  };
  switch (border) {
    case abbSingle:
      f.Fill(0, 0, r, 0, border_color);
      f.Fill(0, b, r, b, border_color);
      f.Fill(0, 0, 0, b, border_color);
      f.Fill(r, 0, r, b, border_color);
      break;
    case abbLowered:
      bevel(kButtonShadow, k3DHighlight);
      break;
    case abbRaised:
      bevel(k3DHighlight, kButtonShadow);
      break;
    default:
      break;
  }
}

// The face: the bar, the frame and the thumb with its top row at thumb_row (none when
// the thumb lies wholly outside).
Face Expected(const Surface& s, OLE_COLOR back, std::int32_t border, OLE_COLOR border_color,
              const Picture* thumb, int thumb_row) {
  Face f(s, back);
  PaintFrame(f, border, border_color);
  if (thumb != nullptr) f.Draw(*thumb, 0, thumb_row);
  return f;
}

TEST(VertSliderVer01Artwork, ThumbPicturesHaveTheirSizes) {
  for (const bool pressed : {false, true}) {
    const Picture small = Thumb(false, pressed), big = Thumb(true, pressed);
    EXPECT_EQ(small.width, kSmallThumbWidthPx);
    EXPECT_EQ(small.height, kThumbHeightPx);
    EXPECT_EQ(big.width, kBigThumbWidthPx);
    EXPECT_EQ(big.height, kThumbHeightPx);
  }
  EXPECT_NE(Thumb(false, false).pixels, Thumb(false, true).pixels);
  EXPECT_NE(Thumb(true, false).pixels, Thumb(true, true).pixels);
}

TEST(VertSliderVer01Face, NewControlIsALoweredBarWithTheSmallThumbAtTheBottom) {
  H h;
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 10);
  ASSERT_EQ(s.Height(), 100);
  const Picture thumb = Thumb(false, false);
  // The thumb covers the band from 0 to 240 twips above the bottom edge: rows 84 to 99.
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, &thumb, 84)));
  EXPECT_TRUE(h.creation_errors.empty());
}

TEST(VertSliderVer01Face, BigSizeDrawsTheSixteenPixelThumb) {
  H h;
  h.slider.SetSliderSize(sssBig);
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), 16);
  ASSERT_EQ(s.Height(), 100);
  const Picture thumb = Thumb(true, false);
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, &thumb, 84)));
}

// ---------------------------------------------------------------------------------------
// The frame of each Border, for each thumb size, with the thumb in the middle.

struct FrameCase {
  const char* name;
  std::int32_t border;
  OLE_COLOR border_color;
};

class VertSliderVer01Frame
    : public ::testing::TestWithParam<std::tuple<FrameCase, std::int32_t /*SliderSize*/>> {};

TEST_P(VertSliderVer01Frame, LiesOnTheOutermostRingWithExactCorners) {
  const auto& [c, size] = GetParam();
  H h;
  h.slider.SetSliderSize(size);
  h.JumpTo(50);  // the thumb's lower edge 630 twips up: rows 42 to 57
  h.slider.SetBorderColor(c.border_color);
  h.slider.SetBorder(c.border);
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Width(), size != 0 ? 16 : 10);
  const Picture thumb = Thumb(size != 0, false);
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, c.border, c.border_color, &thumb, 42)));
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Borders, VertSliderVer01Frame,
    ::testing::Combine(::testing::Values(FrameCase{"None", abbNone, 0x0000FF},
                                         FrameCase{"Single", abbSingle, 0x0000FF},
                                         FrameCase{"SingleSystemColour", abbSingle, kButtonShadow},
                                         FrameCase{"Lowered", abbLowered, 0x0000FF},
                                         FrameCase{"Raised", abbRaised, 0x0000FF},
                                         FrameCase{"Four", 4, 0x0000FF},
                                         FrameCase{"Negative", -1, 0x0000FF}),
                       ::testing::Values(sssSmall, sssBig)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_Size" +
             std::to_string(std::get<1>(info.param));
    });

// The raised frame, pixel by pixel at the corners of the new control's 10 x 100 ring.
TEST(VertSliderVer01Frame, RaisedHasTheTopAndLeftInHighlightAndTheRestInShadow) {
  H h;
  h.slider.SetBorder(abbRaised);
  h.JumpTo(50);
  const Surface& s = h.host.surface();
  const Pixel highlight = s.Resolve(k3DHighlight), shadow = s.Resolve(kButtonShadow);
  EXPECT_EQ(s.At(0, 0), highlight);
  EXPECT_EQ(s.At(8, 0), highlight);
  EXPECT_EQ(s.At(9, 0), shadow) << "top-right corner";
  EXPECT_EQ(s.At(0, 99), highlight) << "bottom-left corner";
  EXPECT_EQ(s.At(1, 99), shadow);
  EXPECT_EQ(s.At(9, 30), shadow);
  EXPECT_EQ(s.At(0, 30), highlight);
  EXPECT_EQ(s.At(5, 30), s.Resolve(kButtonFace));
}

TEST(VertSliderVer01Face, BackColorFillsTheBarAndTallerBarsKeepTheFrameOnTheirEdges) {
  H h(nullptr, std::pair{150.0f, 3000.0f});
  h.slider.SetBackColor(0x00336699);
  h.JumpTo(100);  // the top end: the picture's corner at 3000 twips, row 0
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Height(), 200);
  const Picture thumb = Thumb(false, false);
  EXPECT_TRUE(FaceIs(s, Expected(s, 0x00336699, abbLowered, 0, &thumb, 0)));
}

// ---------------------------------------------------------------------------------------
// The thumb's row: y = round((Height - 240) * (shown - Min) / (Max - Min)) twips above the
// bottom edge, the picture's corner at y + 240, row round(100 - (y + 240) / 15).

struct ThumbCase {
  const char* name;
  std::int32_t value, max, min;
  std::optional<int> row;  // none: wholly outside
};

class VertSliderVer01Thumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(VertSliderVer01Thumb, SitsAtItsRowAndIsClippedByTheEdges) {
  const ThumbCase& c = GetParam();
  const auto bag = BagOf(
      {{"Value", Variant::I4(c.value)}, {"Max", Variant::I4(c.max)}, {"Min", Variant::I4(c.min)}});
  H h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  const Surface& s = h.host.surface();
  const Picture thumb = Thumb(false, false);
  EXPECT_TRUE(FaceIs(
      s, Expected(s, kButtonFace, abbLowered, 0, c.row ? &thumb : nullptr, c.row.value_or(0))));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VertSliderVer01Thumb,
    ::testing::Values(ThumbCase{"Min", 0, 100, 0, 84},
                      ThumbCase{"One", 1, 100, 0, 83},    // y 13, corner 253: 83.13
                      ThumbCase{"Three", 3, 100, 0, 81},  // y 38, corner 278: 81.47
                      ThumbCase{"Five", 5, 100, 0, 80},   // y 63, corner 303: 79.8
                      ThumbCase{"Middle", 50, 100, 0, 42}, ThumbCase{"Max", 100, 100, 0, 0},
                      ThumbCase{"OffsetRange", 60, 110, 10, 42},
                      ThumbCase{"PartlyBelowTheBottom", -10, 100, 0, 92},  // y -126
                      ThumbCase{"PartlyAboveTheTop", 110, 100, 0, -8},     // y 1386
                      ThumbCase{"WhollyAboveTheTop", 50, 40, 0, std::nullopt},
                      ThumbCase{"FarBelow", -2000000000, 1, 0, std::nullopt},
                      ThumbCase{"EmptyRangeAtTheBottom", 5, 0, 0, 84}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertSliderVer01Thumb, GlideToFiftyDrawsThePictureAtEightHundredSeventyTwips) {
  H h;
  h.slider.SetValue(50);
  h.Ticks(26);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  const Surface& s = h.host.surface();
  const Picture thumb = Thumb(false, false);
  // Lower edge 630 twips up, the corner at 870: row 100 - 58 = 42.
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, &thumb, 42)));
}

// ---------------------------------------------------------------------------------------
// The pressed picture from the first tick after an accepted press while Downed is true.

TEST(VertSliderVer01Pressed, ShowsFromTheFirstTickUntilTheRelease) {
  struct Case {
    const char* name;
    bool downed;
    std::int32_t size;
    bool pressed_look;
  };
  const Case cases[] = {{"Downed", true, sssSmall, true},
                        {"DownedBig", true, sssBig, true},
                        {"NotDowned", false, sssSmall, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    H h;
    h.slider.SetSliderSize(c.size);
    h.slider.SetDowned(ToVBool(c.downed));
    h.JumpTo(50);
    const Picture normal = Thumb(c.size != 0, false), pressed = Thumb(c.size != 0, true);
    const Surface& s = h.host.surface();
    h.host.MouseDown(kLeft, 0, 75, 750);  // targets 50, the shown value
    EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, &normal, 42)));
    h.Ticks(1);
    EXPECT_TRUE(FaceIs(
        s, Expected(s, kButtonFace, abbLowered, 0, c.pressed_look ? &pressed : &normal, 42)));
    h.host.MouseUp(kLeft, 0, 75, 750);
    EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, &normal, 42)));
  }
}

}  // namespace
}  // namespace qbx
