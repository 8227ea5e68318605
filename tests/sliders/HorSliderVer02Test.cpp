// HorSliderVer02: the new control, its fixed height, the interface by DISPID with
// SliderBackColor, the pointer mapping with its 105 / 195 constants, the first pointer,
// the glide, the property bag with "SlBkColor" last, and every pixel of the face: the
// groove of each Border and the thumb drawn transparent through its window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sliders/HorSliderVer02.h"
#include "tests/sliders/SliderChecks.h"

namespace qbx {
namespace {

using namespace slider_test;
using test_support::operator<<;  // the cases print as their names
using H = SliderHarness<HorSliderVer02>;
using C = HorSliderVer02;

// A pixel is 15 twips, so this width is 100 pixels. Less the 195 twips of the mapping it leaves
// 1305 twips of travel, which is why Max lies at 105 + 1305 = 1410 on a control of this width.
constexpr float kNewWidthTwips = 1500;
constexpr float kHeightTwips = 225;
constexpr float kMinWidthTwips = 480;
constexpr float kAnyYTwips = 100;          // the mapping never reads Y
constexpr OLE_COLOR kGroove = 0x0000C000;  // a green groove, told apart from the defaults

// The pointer mapping runs along X: 105 twips in from either end are Min and Max.
constexpr Axis kAxis{.vertical = false,
                     .thickness = kHeightTwips,
                     .across = kAnyYTwips,
                     .min_end = 105,
                     .max_end = 1410};

// ---------------------------------------------------------------------------------------
// The new control

TEST(HorSliderVer02New, IsHundredByFifteenPixelsWithItsDefaultsAndTheDefaultPointer) {
  // This check takes the control's type, not the harness, because it creates the control on a host
  // of its own. The callback adds the default of SliderBackColor, which the shared check does not
  // look at.
  ExpectNewSlider<C>({.width = kNewWidthTwips,
                      .height = kHeightTwips,
                      .width_px = 100,
                      .height_px = 15,
                      .pointer = kDefaultPointer,
                      .cursor_asset = "HorSliderVer02/HandCursor.cur"},
                     [](const C& s) { EXPECT_EQ(s.SliderBackColor(), kWindowBackground); });
}

TEST(HorSliderVer02Size, KeepsItsHeightAndAMinimumWidth) {
  // Each row is the asked width and height, then the kept ones. Any asked height becomes 225, and
  // widths below 480 (32 pixels) are raised to it. The kept widths are multiples of 15, since the
  // check also compares them with the surface's whole pixels.
  const ExtentCase cases[] = {{1500, 600, 1500, 225}, {400, 225, 480, 225},  {480, 100, 480, 225},
                              {0, 0, 480, 225},       {3000, 15, 3000, 225}, {470, 225, 480, 225}};
  for (const ExtentCase& c : cases) {
    // A fresh control for each case, so that a redraw or an extent left by the case before cannot
    // satisfy the check.
    H h;
    ExpectKeptExtent(h, c);
  }
}

// ---------------------------------------------------------------------------------------
// The interface

TEST(HorSliderVer02Interface, ReadsItsDefaultsAndStoresPutsByDispid) {
  // The count is the eight properties listed here plus Value. Value is checked apart because its
  // get does not return what was just put: the put sets the target and the get reads the shown
  // value.
  ExpectDispidsReadDefaultsAndStorePuts<H>(
      9, {
             {"Enabled", 0x68030008, -1, 0},
             {"Max", 0x68030006, 100, 250},
             {"Min", 0x68030005, 0, -20},
             {"Speed", 0x68030004, 2, 12.5},
             {"BorderColor", 0x68030003, 0, 0x0000FF},
             {"BackColor", 0x68030002, static_cast<double>(kButtonFace), 0x123456},
             {"Border", 0x68030001, 2, 7},
             {"SliderBackColor", 0x68030000, static_cast<double>(kWindowBackground), 0x00C000},
         });
  ExpectValueDispidSetsTheTargetAndGetsTheShownValue<H>(0x68030007);
}

TEST(HorSliderVer02Setter, RedrawsOnlyWhereItDrawsAndSendsNothing) {
  auto cases = SharedSetterCases<C>();
  // The shared list comes back by value, so this row is added for this control alone. The 1 is the
  // single redraw the put must cause.
  cases.push_back({"SliderBackColor", [](C& s) { s.SetSliderBackColor(kGroove); }, 1});
  for (const SetterCase<C>& c : cases) ExpectSetterRedrawsOnlyWhereItDraws<H>(c);
}

TEST(HorSliderVer02Value, PutClampsTheTargetToMaxThenMin) {
  // Rows are Max, Min, the value put and the expected target. The last two, with Min above Max,
  // pin the order of the clamps: 7 is cut to Max 5, then raised to Min 10. Clamping to Min first
  // would end at 5.
  const ValueClampCase cases[] = {
      {100, 0, 500, 100}, {100, 0, -5, 0}, {5, 10, 7, 10}, {5, 10, -100, 10}};
  for (const ValueClampCase& c : cases) ExpectValuePutClampsTheTarget<H>(c);
}

// ---------------------------------------------------------------------------------------
// The pointer mapping: round((X - 105) * (Max - Min) / (Width - 195) + Min), then clamped.

class HorSliderVer02Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(HorSliderVer02Mapping, PressAndMoveTargetTheMappedValue) {
  ExpectPressAndMoveTargetTheMappedValue<H>(kAxis, GetParam());
}

// Rows are width, Max, Min, X and target. At width 1500, X 1400 gives 1295 * 100 / 1305 = 99.23,
// so 99; with Min 10 and Max 110 the middle gives 50 + 10 = 60. At width 480 the travel is 285, so
// Max lies at 105 + 285 = 390. FarRight maps to about 766,000 before the clamp. The names become
// test name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pointer, HorSliderVer02Mapping,
    ::testing::Values(MapCase{"LeftEndIsMin", 1500, 100, 0, 105, 0},
                      MapCase{"RightEndIsMax", 1500, 100, 0, 1410, 100},
                      MapCase{"Middle", 1500, 100, 0, 757.5f, 50},
                      MapCase{"JustInsideTheRightEnd", 1500, 100, 0, 1400, 99},  // 99.23
                      MapCase{"LeftOfTheEndIsClamped", 1500, 100, 0, 0, 0},
                      MapCase{"RightOfTheEndIsClamped", 1500, 100, 0, 1500, 100},
                      MapCase{"FarLeft", 1500, 100, 0, -1e6f, 0},
                      MapCase{"FarRight", 1500, 100, 0, 1e7f, 100},
                      // Width 1515: 1320 twips of travel, Max 660 half a unit a twip.
                      MapCase{"TieToEvenDown", 1515, 660, 0, 106, 0},  // 0.5
                      MapCase{"TieToEvenUp", 1515, 660, 0, 108, 2},    // 1.5
                      MapCase{"OffsetRange", 1500, 110, 10, 757.5f, 60},
                      MapCase{"NarrowestControl", 480, 100, 0, 390, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorSliderVer02Pointer, IsTheDefaultUntilTheFirstMove) {
  ExpectDefaultPointerUntilTheFirstMove<H>(kAxis);
}

// ---------------------------------------------------------------------------------------
// The glide, the press and the release

TEST(HorSliderVer02Glide, ValueFiftyTakesTwentyFiveStepsAndEndsWithTheNotice) {
  ExpectValueFiftyGlidesInTwentyFiveStepsThenEnds<H>();
}

TEST(HorSliderVer02Glide, ValueChangeHandlerThatAssignsChangesTheShownValue) {
  H h;
  // The handler replaces the value only when the event carries 2, the first step of a glide from 0
  // at the default Speed of 2. Later steps pass through unchanged.
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kValueChange && args[0].Get() == 2) args[0].Set(40);
  };
  h.slider.SetValue(50);
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 40);
  // The glide goes on from the assigned 40, not from its own 2, so the next step shows 42 on the
  // way to the target 50.
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 42);
}

TEST(HorSliderVer02Press, OnlyAnEnabledLeftPressDragsAndAnyLeftReleaseStopsTheGlide) {
  ExpectOnlyAnEnabledLeftPressDragsAndALeftReleaseStopsTheGlide<H>(kAxis);
}

// ---------------------------------------------------------------------------------------
// The property bag

TEST(HorSliderVer02Save, NewControlWritesNoKey) { ExpectNewControlWritesNoKey<H>(); }

TEST(HorSliderVer02Save, WritesEveryChangedValueInItsOrderWithSlBkColorLast) {
  // The entries stand in the order the bag must hold them. The colours are stored as signed 32-bit
  // values, hence the cast. BackColor is set to the window background because that differs from
  // its own default; a value equal to its default would write no key.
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

TEST(HorSliderVer02Restore, TakesValuesAsFoundWithoutResizingOrGliding) {
  H h;
  // Each of these values is one a put or the drawing would treat specially: 500 lies above the
  // default Max of 100, the speed is negative and the Border names no style. Restoring must keep
  // them unchanged.
  const auto bag = BagOf({{"Value", Variant::I4(500)},
                          {"Speed", Variant::R8(-1)},
                          {"Border", Variant::I4(-1)},
                          {"SlBkColor", Variant::I4(kGroove)}});
  h.host.SetWidth(3000);
  // Clearing after the width change keeps its redraw out of the count, so the single refresh
  // expected below belongs to ReadProperties.
  h.host.ClearRecords();
  h.host.Guard([&] { h.slider.ReadProperties(bag); });
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.slider.Value(), 500);
  EXPECT_EQ(h.slider.Speed(), -1.0);
  EXPECT_EQ(h.slider.Border(), -1);
  EXPECT_EQ(h.slider.SliderBackColor(), kGroove);
  // A stopped timer shows that 500 was taken as the shown value itself and not as a target to
  // glide to.
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1) << "one redraw";
  EXPECT_TRUE(h.host.events.empty());
}

// ---------------------------------------------------------------------------------------
// The face

Picture Thumb() { return AssetPicture("HorSliderVer02/ilMain1.bmp"); }

// The groove of each Border, in pixels: columns 6 to a - 7, rows 4 to 11. Lowered: the top
// row but its last pixel and the left column but its last pixel in shadow, the right
// column and the bottom row in highlight, the inside in SliderBackColor; raised swaps.
void PaintGroove(Face& f, std::int32_t border, OLE_COLOR border_color, OLE_COLOR groove) {
  // The bounds are inclusive: on 100 pixels the groove spans columns 6 to 93, on the narrowest 32
  // pixels columns 6 to 25.
  const int l = 6, t = 4, r = f.Width() - 7, b = 11;
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
    // The top row stops at r - 1 and the left column at b - 1, so the top right and bottom left
    // corners take the bottom_right colour. Extending either fill would change which colour is
    // expected there.
    f.Fill(l, t, r - 1, t, top_left);
    f.Fill(l, t, l, b - 1, top_left);
    f.Fill(r, t, r, b, bottom_right);
    f.Fill(l, b, r, b, bottom_right);
  };
  switch (border) {
    case abbNone:
      f.Fill(l, t, r, b, groove);
      break;
    case abbSingle:
      // The whole rectangle is filled first and the inside painted over it, which leaves a frame
      // one pixel wide.
      f.Fill(l, t, r, b, border_color);
      f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
      break;
    case abbLowered:
      bevel(kButtonShadow, k3DHighlight);
      break;
    case abbRaised:
      bevel(k3DHighlight, kButtonShadow);
      break;
    // An unknown Border draws no groove at all, unlike abbNone, which draws the groove without an
    // edge.
    default:
      break;
  }
}

Face Expected(const Surface& s, OLE_COLOR back, std::int32_t border, OLE_COLOR border_color,
              OLE_COLOR groove, std::optional<int> thumb_col) {
  // Layers go from back to front: background, groove, thumb. The thumb comes last so that its
  // mask-coloured pixels leave the groove visible while the others cover it. Without a column no
  // thumb is drawn, for a position beyond the face.
  Face f(s, back);
  PaintGroove(f, border, border_color, groove);
  if (thumb_col) f.Draw(Thumb(), *thumb_col, 0, kMagentaPixel);
  return f;
}

TEST(HorSliderVer02Face, NewControlIsALoweredGrooveWithTheThumbAtTheLeftEnd) {
  H h;
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 0)));
}

// The border is a plain integer so that values outside the named styles, such as 4 and -1, can be
// tested too.
struct GrooveCase {
  const char* name;
  std::int32_t border;
};

class HorSliderVer02Groove : public ::testing::TestWithParam<GrooveCase> {};

TEST_P(HorSliderVer02Groove, IsDrawnByItsBorderAndShowsThroughTheThumbsWindow) {
  H h;
  h.JumpTo(50);  // x = 652.5 rounded to even: 652 twips, column 43
  h.slider.SetSliderBackColor(kGroove);
  h.slider.SetBorderColor(0x0000FF);
  h.slider.SetBorder(GetParam().border);
  const Surface& s = h.host.surface();
  // For Four and Negative the expected face has no groove, so neither kGroove nor the border
  // colour may appear in it.
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, GetParam().border, 0x0000FF, kGroove, 43)));
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Borders, HorSliderVer02Groove,
                         ::testing::Values(GrooveCase{"None", abbNone},
                                           GrooveCase{"Single", abbSingle},
                                           GrooveCase{"Lowered", abbLowered},
                                           GrooveCase{"Raised", abbRaised}, GrooveCase{"Four", 4},
                                           GrooveCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the window (columns 3 to 9, rows 5 to 9 of the thumb) the groove shows where it
// lies, the background elsewhere; the thumb's frame covers the rest.
TEST(HorSliderVer02Face, TheWindowShowsTheGrooveAndNothingOfTheMaskColour) {
  H h;
  h.slider.SetSliderBackColor(kGroove);
  h.JumpTo(50);
  const Surface& s = h.host.surface();
  const Pixel groove = s.Resolve(kGroove);
  // With the thumb at column 43 the window covers columns 46 to 52. Rows 5 to 9 lie inside the
  // groove's edges at rows 4 and 11, so every pixel here must be the plain groove colour.
  for (int y = 5; y <= 9; ++y)
    for (int x = 43 + 3; x <= 43 + 9; ++x) EXPECT_EQ(s.At(x, y), groove) << x << ", " << y;
  // The whole face is searched, and ASSERT stops at the first mask-coloured pixel instead of
  // reporting each one.
  for (const Pixel p : s.Pixels()) ASSERT_NE(p, kMagentaPixel);

  h.slider.SetBorder(4);  // no groove: the background shows through
  for (int y = 5; y <= 9; ++y)
    for (int x = 43 + 3; x <= 43 + 9; ++x)
      EXPECT_EQ(s.At(x, y), s.Resolve(kButtonFace)) << x << ", " << y;
}

TEST(HorSliderVer02Thumb, SitsAtItsColumn) {
  struct Case {
    std::int32_t value, max, min;
    std::optional<int> col;
  };
  // The position is rounded twice, to whole twips and then to the nearest pixel. For Value 1 it is
  // 13.05, so 13 twips, and 0.87 of a pixel becomes column 1. Value 50 of 40 lands near column
  // 109, past the last column 99, so no thumb is expected. The last row has Max equal to Min,
  // where the thumb stays at the left end.
  const Case cases[] = {
      {0, 100, 0, 0},
      {50, 100, 0, 43},  // 652 twips: 43.47
      {100, 100, 0, 87},
      {1, 100, 0, 1},             // 13 twips: 0.87
      {-10, 100, 0, -9},          // -130 twips: -8.67
      {50, 40, 0, std::nullopt},  // 1631 twips
      {5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The values come from a property bag because a Value put would clamp -10 and 50 of 40 into
    // the range, and those positions could not be reached.
    const auto bag = BagOf({{"Value", Variant::I4(c.value)},
                            {"Max", Variant::I4(c.max)},
                            {"Min", Variant::I4(c.min)}});
    H h(&bag);
    const Surface& s = h.host.surface();
    EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, c.col)))
        << "Value " << c.value << " Max " << c.max;
  }
}

TEST(HorSliderVer02Thumb, GlideToFiftyEndsAtSixHundredFiftyTwoTwips) {
  H h;
  h.slider.SetValue(50);
  // Twenty-five ticks reach 50 and the 26th ends the glide, so the face is compared at rest, in
  // the same column as after a jump to 50.
  h.Ticks(26);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 43)));
}

TEST(HorSliderVer02Face, NarrowestControlKeepsItsGrooveBetweenTheThumbsCentres) {
  H h(nullptr, std::pair{480.0f, 225.0f});
  h.slider.SetBorder(abbRaised);
  h.JumpTo(100);  // 285 twips: column 19
  const Surface& s = h.host.surface();
  // The expected face takes its size from the surface, so a wrong width would shift the groove in
  // both pictures; the test stops here instead.
  ASSERT_EQ(s.Width(), 32);
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbRaised, 0, kWindowBackground, 19)));
}

}  // namespace
}  // namespace qbx
