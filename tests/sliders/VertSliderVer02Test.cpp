// VertSliderVer02: the new control, its fixed width, the interface by DISPID with Border
// and SliderBackColor in each other's slots against HorSliderVer02, the upward mouse
// coordinates and the 105 / 210 pointer mapping, the first pointer, the property bag, and
// every pixel of the face: the upright groove of each Border and the thumb's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer02.h"
#include "tests/sliders/SliderChecks.h"

namespace qbx {
namespace {

using namespace slider_test;
using test_support::operator<<;  // the cases print as their names
using H = SliderHarness<VertSliderVer02>;
using C = VertSliderVer02;

constexpr float kWidthTwips = 225;
constexpr float kNewHeightTwips = 1500;
constexpr float kAnyXTwips = 100;          // the mapping never reads X
constexpr OLE_COLOR kGroove = 0x0000C000;  // a green groove, told apart from the defaults

// The pointer mapping runs up along Y: 105 twips in from either end are Min and Max.
constexpr Axis kAxis{.vertical = true,
                     .thickness = kWidthTwips,
                     .across = kAnyXTwips,
                     .min_end = 105,
                     .max_end = 1395};

// ---------------------------------------------------------------------------------------
// The new control

TEST(VertSliderVer02New, IsFifteenByHundredPixelsWithItsDefaultsAndTheDefaultPointer) {
  ExpectNewSlider<C>({.width = kWidthTwips,
                      .height = kNewHeightTwips,
                      .width_px = 15,
                      .height_px = 100,
                      .pointer = kDefaultPointer,
                      .cursor_asset = "VertSliderVer02/HandCursor.cur"},
                     [](const C& s) { EXPECT_EQ(s.SliderBackColor(), kWindowBackground); });
}

TEST(VertSliderVer02Size, KeepsItsWidthAndAMinimumHeight) {
  const ExtentCase cases[] = {{600, 1500, 225, 1500},
                              {225, 400, 225, 480},
                              {100, 480, 225, 480},
                              {0, 0, 225, 480},
                              {15, 3000, 225, 3000}};
  for (const ExtentCase& c : cases) {
    H h;
    ExpectKeptExtent(h, c);
  }
}

// ---------------------------------------------------------------------------------------
// The interface

TEST(VertSliderVer02Interface, ReadsItsDefaultsAndStoresPutsByDispid) {
  ExpectDispidsReadDefaultsAndStorePuts<H>(
      9, {
             {"Enabled", 0x68030008, -1, 0},
             {"Max", 0x68030006, 100, 250},
             {"Min", 0x68030005, 0, -20},
             {"Speed", 0x68030004, 2, 12.5},
             {"BorderColor", 0x68030003, 0, 0x0000FF},
             {"BackColor", 0x68030002, static_cast<double>(kButtonFace), 0x123456},
             {"SliderBackColor", 0x68030001, static_cast<double>(kWindowBackground), 0x00C000},
             {"Border", 0x68030000, 2, 7},
         });
  ExpectValueDispidSetsTheTargetAndGetsTheShownValue<H>(0x68030007);
}

TEST(VertSliderVer02Interface, BorderAndSliderBackColorTradeDispidsWithHorSliderVer02) {
  EXPECT_EQ(VertSliderVer02::DispidSliderBackColor, HorSliderVer02::DispidBorder);
  EXPECT_EQ(VertSliderVer02::DispidBorder, HorSliderVer02::DispidSliderBackColor);
  H h;
  FindAccessor(C::Accessors(), 0x68030001)->put(h.slider, kGroove);
  EXPECT_EQ(h.slider.SliderBackColor(), kGroove);
  EXPECT_EQ(h.slider.Border(), abbLowered);
  FindAccessor(C::Accessors(), 0x68030000)->put(h.slider, abbNone);
  EXPECT_EQ(h.slider.Border(), abbNone);
  EXPECT_EQ(h.slider.SliderBackColor(), kGroove);
}

// ---------------------------------------------------------------------------------------
// The upward coordinates and the pointer mapping:
// round((Y - 105) * (Max - Min) / (Height - 210) + Min), then clamped.

TEST(VertSliderVer02Coordinates, MouseDownHandlerSeesYFromTheBottomAndTheControlActsOnIt) {
  struct Case {
    double pixel_row;  // from the top
    float y;           // twips: 1500 less the distance from the top edge
    std::int32_t target;
  };
  const Case cases[] = {
      {0.5, 1492.5f, 100}, {7, 1395, 100}, {50, 750, 50}, {93, 105, 0}, {99.5, 7.5f, 0}};
  for (const Case& c : cases) {
    H h;
    float seen = -1;
    h.host.on_event = [&](int id, std::span<const EventArg> args) {
      if (id == kMouseDown) seen = static_cast<float>(args[3].Get());
    };
    h.host.MouseDown(kLeft, 0, kAnyXTwips, static_cast<float>(h.host.MouseY(c.pixel_row)));
    EXPECT_EQ(seen, c.y) << "row " << c.pixel_row;
    EXPECT_EQ(h.slider.TargetValue(), c.target) << "row " << c.pixel_row;
  }
}

class VertSliderVer02Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(VertSliderVer02Mapping, PressAndMoveTargetTheMappedValue) {
  ExpectPressAndMoveTargetTheMappedValue<H>(kAxis, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, VertSliderVer02Mapping,
    ::testing::Values(MapCase{"BottomEndIsMin", 1500, 100, 0, 105, 0},
                      MapCase{"TopEndIsMax", 1500, 100, 0, 1395, 100},
                      MapCase{"Middle", 1500, 100, 0, 750, 50},
                      MapCase{"JustInsideTheTopEnd", 1500, 100, 0, 1385, 99},  // 99.22
                      MapCase{"BelowTheEndIsClamped", 1500, 100, 0, 0, 0},
                      MapCase{"AboveTheEndIsClamped", 1500, 100, 0, 1500, 100},
                      // Height 1500: 1290 twips of travel, Max 645 half a unit a twip.
                      MapCase{"TieToEvenDown", 1500, 645, 0, 106, 0},  // 0.5
                      MapCase{"TieToEvenUp", 1500, 645, 0, 108, 2},    // 1.5
                      MapCase{"OffsetRange", 1500, 110, 10, 750, 60},
                      MapCase{"ShortestControl", 480, 100, 0, 375, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertSliderVer02Pointer, IsTheDefaultUntilTheFirstMove) {
  ExpectDefaultPointerUntilTheFirstMove<H>(kAxis);
}

TEST(VertSliderVer02Drag, DragsUpwardAndTheReleaseStopsWhereTheGlideIs) {
  H h;
  h.host.MouseDown(kLeft, 0, kAnyXTwips, 1395);
  h.Ticks(3);
  EXPECT_EQ(h.slider.Value(), 6);
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, kAnyXTwips, 1395);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(h.host.notices.empty());
}

TEST(VertSliderVer02Handlers, MouseDownAndMoveHandlersThatChangeYMoveTheTarget) {
  ExpectMouseHandlersThatChangeThePlaceMoveTheTarget<H>(kAxis);
}

TEST(VertSliderVer02Press, OnlyAnEnabledLeftPressDragsAndAnyLeftReleaseStopsTheGlide) {
  ExpectOnlyAnEnabledLeftPressDragsAndALeftReleaseStopsTheGlide<H>(kAxis);
}

TEST(VertSliderVer02Setter, RedrawsOnlyWhereItDrawsAndSendsNothing) {
  auto cases = SharedSetterCases<C>();
  cases.push_back({"SliderBackColor", [](C& s) { s.SetSliderBackColor(kGroove); }, 1});
  for (const SetterCase<C>& c : cases) ExpectSetterRedrawsOnlyWhereItDraws<H>(c);
}

// ---------------------------------------------------------------------------------------
// The property bag: the keys of HorSliderVer02, "SlBkColor" last.

TEST(VertSliderVer02Save, WritesTheKeysOfTheGroovedDesignInOrderAndRestoresThem) {
  ExpectNewControlWritesNoKey<H>();
  ExpectSavesEveryChangedValueAndRestoresIt<H>(
      {
          {"Value", VarType::I4, 50},
          {"Max", VarType::I4, 200},
          {"Min", VarType::I4, 10},
          {"Speed", VarType::R8, 2.5},
          {"BorderColor", VarType::I4, 255},
          {"Border", VarType::I4, 3},
          {"Enabled", VarType::Bool, 0},
          {"BkColor", VarType::I4, static_cast<std::int32_t>(kWindowBackground)},
          {"SlBkColor", VarType::I4, kGroove},
      },
      [](H& h) { h.slider.SetSliderBackColor(kGroove); },
      [](H& r) { EXPECT_EQ(r.slider.SliderBackColor(), kGroove); });
}

// ---------------------------------------------------------------------------------------
// The face

Picture Thumb() { return AssetPicture("VertSliderVer02/ilMain1.bmp"); }

// The groove of each Border, in pixels from the top: columns 3 to 10, rows 6 to b - 7.
// Lowered: the top row and the left column in shadow, the right column below the top row
// and the bottom row right of the left column in highlight, the inside in SliderBackColor;
// raised swaps.
void PaintGroove(Face& f, std::int32_t border, OLE_COLOR border_color, OLE_COLOR groove) {
  const int l = 3, t = 6, r = 10, b = f.Height() - 7;
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
    f.Fill(r, t + 1, r, b, bottom_right);
    f.Fill(l + 1, b, r, b, bottom_right);
    f.Fill(l, t, r, t, top_left);
    f.Fill(l, t, l, b, top_left);
  };
  switch (border) {
    case abbNone:
      f.Fill(l, t, r, b, groove);
      break;
    case abbSingle:
      f.Fill(l, t, r, b, border_color);
      f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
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

Face Expected(const Surface& s, OLE_COLOR back, std::int32_t border, OLE_COLOR border_color,
              OLE_COLOR groove, std::optional<int> thumb_row) {
  Face f(s, back);
  PaintGroove(f, border, border_color, groove);
  if (thumb_row) f.Draw(Thumb(), 0, *thumb_row, kMagentaPixel);
  return f;
}

TEST(VertSliderVer02Face, NewControlIsALoweredGrooveWithTheThumbInTheBottomRows) {
  H h;
  const Surface& s = h.host.surface();
  // The thumb's 13 rows are rows 87 to 99.
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 87)));
}

struct GrooveCase {
  const char* name;
  std::int32_t border;
};

class VertSliderVer02Groove : public ::testing::TestWithParam<GrooveCase> {};

TEST_P(VertSliderVer02Groove, IsDrawnByItsBorderAndShowsThroughTheThumbsWindow) {
  H h;
  h.JumpTo(50);  // y = 652.5 rounded to even, the corner at 847 twips: row 43.53, so 44
  h.slider.SetSliderBackColor(kGroove);
  h.slider.SetBorderColor(0x0000FF);
  h.slider.SetBorder(GetParam().border);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, GetParam().border, 0x0000FF, kGroove, 44)));
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Borders, VertSliderVer02Groove,
                         ::testing::Values(GrooveCase{"None", abbNone},
                                           GrooveCase{"Single", abbSingle},
                                           GrooveCase{"Lowered", abbLowered},
                                           GrooveCase{"Raised", abbRaised}, GrooveCase{"Four", 4},
                                           GrooveCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the window (columns 5 to 9, rows 3 to 9 of the thumb) the groove's inside shows.
TEST(VertSliderVer02Face, TheWindowShowsTheGrooveAndNothingOfTheMaskColour) {
  H h;
  h.slider.SetSliderBackColor(kGroove);
  h.JumpTo(50);
  const Surface& s = h.host.surface();
  for (int y = 44 + 3; y <= 44 + 9; ++y)
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(s.At(x, y), s.Resolve(kGroove)) << x << ", " << y;
  for (const Pixel p : s.Pixels()) ASSERT_NE(p, kMagentaPixel);
}

TEST(VertSliderVer02Thumb, GlideToFiftyPutsThePicturesCornerAtEightHundredFortySevenTwips) {
  H h;
  h.slider.SetValue(50);
  h.Ticks(26);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 44)));
}

TEST(VertSliderVer02Thumb, SitsAtItsRow) {
  struct Case {
    std::int32_t value, max, min;
    std::optional<int> row;
  };
  const Case cases[] = {
      {0, 100, 0, 87},
      {100, 100, 0, 0},           // y 1305, the corner at 1500
      {1, 100, 0, 86},            // y 13, corner 208: 86.13
      {-10, 100, 0, 96},          // y -130, corner 65: 95.67
      {50, 40, 0, std::nullopt},  // y 1631: wholly above
      {5, 0, 0, 87},
  };
  for (const Case& c : cases) {
    const auto bag = BagOf({{"Value", Variant::I4(c.value)},
                            {"Max", Variant::I4(c.max)},
                            {"Min", Variant::I4(c.min)}});
    H h(&bag);
    const Surface& s = h.host.surface();
    EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, c.row)))
        << "Value " << c.value << " Max " << c.max;
  }
}

TEST(VertSliderVer02Face, ShortestControlKeepsItsGrooveBetweenTheThumbsCentres) {
  H h(nullptr, std::pair{225.0f, 480.0f});
  h.slider.SetBorder(abbRaised);
  h.JumpTo(100);  // y 285, the corner at 480: row 0
  const Surface& s = h.host.surface();
  ASSERT_EQ(s.Height(), 32);
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbRaised, 0, kWindowBackground, 0)));
}

}  // namespace
}  // namespace qbx
