// VertSliderVer01 behaviour: the new control, sizing, the interface by DISPID with a
// readable Downed, the upward coordinates of the mouse, the pointer mapping in Y, the
// pointer before and after the first move, the glide, and the property bag.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sliders/VertSliderVer01.h"
#include "tests/sliders/SliderChecks.h"

namespace qbx {
namespace {

using namespace slider_test;
using H = SliderHarness<VertSliderVer01>;
using C = VertSliderVer01;

// At 15 twips a pixel this is 100 pixels. Less the 240 twips of the thumb it leaves a travel of
// 1260, the divisor behind most expected values below.
constexpr float kNewHeightTwips = 1500;
constexpr float kSmallWidthTwips = 150;
constexpr float kBigWidthTwips = 240;
// Twice the thumb's 240 twips, so even the shortest bar keeps a travel of 240 and the mapping
// never divides by zero.
constexpr float kMinHeightTwips = 480;
constexpr float kAnyXTwips = 75;  // the mapping never reads X

// The pointer mapping runs up along Y: 120 twips in from either end are Min and Max.
constexpr Axis kAxis{.vertical = true,
                     .thickness = kSmallWidthTwips,
                     .across = kAnyXTwips,
                     .min_end = 120,
                     .max_end = 1380};

// ---------------------------------------------------------------------------------------
// The new control

TEST(VertSliderVer01New, IsTenByHundredPixelsWithItsDefaultsAndTheDefaultPointer) {
  // The default pointer, unlike HorSliderVer01's 99.
  ExpectNewSlider<C>({.width = kSmallWidthTwips,
                      .height = kNewHeightTwips,
                      .width_px = 10,
                      .height_px = 100,
                      .pointer = kDefaultPointer,
                      .cursor_asset = "VertSliderVer01/HandCursor.cur"},
                     [](const C& s) {
                       EXPECT_EQ(s.SliderSize(), sssSmall);
                       EXPECT_EQ(s.Downed(), VTrue);
                     });
}

// ---------------------------------------------------------------------------------------
// Sizing: the width follows the thumb, the height is at least 480 twips.

class VertSliderVer01Size : public ::testing::TestWithParam<SizeCase> {};

// The requested width has no say: "Tall" asks for 15 twips and gets the 150 of the small thumb.
// The height is kept unless it is below the minimum, so 470 is raised to 480 while 3000 stays.
TEST_P(VertSliderVer01Size, KeepsTheWidthOfItsThumbAndAMinimumHeight) {
  ExpectThumbSizeAndExtentKept<H>(GetParam());
}

// Each row gives the requested width and height, the SliderSize, then the extent expected back.
// The rows with 5 and -1 show that the width tests for non-zero, not for sssBig.
INSTANTIATE_TEST_SUITE_P(
    Extents, VertSliderVer01Size,
    ::testing::Values(SizeCase{"Short_Small", 600, 300, sssSmall, 150, kMinHeightTwips},
                      SizeCase{"Short_Big", 600, 300, sssBig, 240, kMinHeightTwips},
                      SizeCase{"AnyNonZeroIsBig", 600, 300, 5, 240, kMinHeightTwips},
                      SizeCase{"NegativeIsBig", 600, 300, -1, 240, kMinHeightTwips},
                      SizeCase{"Tall", 15, 3000, sssSmall, 150, 3000},
                      SizeCase{"Empty", 0, 0, sssSmall, 150, kMinHeightTwips},
                      SizeCase{"ExactMinimum", 150, 480, sssSmall, 150, 480},
                      SizeCase{"OnePixelShort", 150, 470, sssSmall, 150, kMinHeightTwips}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertSliderVer01SizeStyle, PutStoresTheValueAndRunsTheResizeHandling) {
  struct Case {
    std::int32_t size;
    float width;  // twips
  };
  // A new control is small, so each put in this order changes the width (150 to 240, to 150, to
  // 240) and a width left from the step before cannot pass. The 7 must read back as 7: it is
  // stored as given, though it draws and sizes like sssBig.
  const Case cases[] = {{sssBig, kBigWidthTwips}, {sssSmall, kSmallWidthTwips}, {7, 240}};
  H h;
  for (const Case& c : cases) {
    // Without this, the redraws of earlier steps would satisfy the refresh check below.
    h.host.ClearRecords();
    h.slider.SetSliderSize(c.size);
    EXPECT_EQ(h.slider.SliderSize(), c.size);
    EXPECT_EQ(h.host.Width(), c.width) << "SliderSize " << c.size;
    EXPECT_EQ(h.host.Height(), kNewHeightTwips);
    EXPECT_GE(h.host.refreshes, 1);
  }
}

// ---------------------------------------------------------------------------------------
// The interface: every property by its DISPID, each with a get and a put.

TEST(VertSliderVer01Interface, ReadsItsDefaultsAndStoresPutsByDispid) {
  // A row holds the name, the DISPID, the default and a different value to put; Booleans appear as
  // -1 and 0. Value (0x68030006) is absent because its get does not return what was just put, so
  // it has its own test below.
  ExpectDispidsReadDefaultsAndStorePuts<H>(
      10, {
              {"Enabled", 0x68030009, -1, 0},
              {"SliderSize", 0x68030008, 0, 1},
              {"Downed", 0x68030007, -1, 0},
              {"Max", 0x68030005, 100, 250},
              {"Min", 0x68030004, 0, -20},
              {"Speed", 0x68030003, 2, 12.5},
              {"BorderColor", 0x68030002, 0, 0x0000FF},
              {"BackColor", 0x68030001, static_cast<double>(kButtonFace), 0x123456},
              {"Border", 0x68030000, 2, 3},
          });
}

// A put moves the target alone; the shown value follows over the ticks of the timer, so a get
// straight after the put still gives the old one.
TEST(VertSliderVer01Interface, ValuePutByDispidSetsTheTargetAndGetReturnsTheShownValue) {
  ExpectValueDispidSetsTheTargetAndGetsTheShownValue<H>(0x68030006);
}

TEST(VertSliderVer01Interface, DownedReadsBackWhatWasPutOrRestored) {
  H h;
  // Downed starts as VTrue, so VFalse goes first: a put that did nothing would be caught here. The
  // bag further down holds VFalse for the same reason.
  h.slider.SetDowned(VFalse);
  EXPECT_EQ(h.slider.Downed(), VFalse);
  h.slider.SetDowned(VTrue);
  EXPECT_EQ(h.slider.Downed(), VTrue);
  const auto bag = BagOf({{"Downed", Variant::Bool(VFalse)}});
  H r(&bag);
  EXPECT_EQ(r.slider.Downed(), VFalse);
}

TEST(VertSliderVer01Setter, RedrawsOrResizesOnlyWhereItDrawsAndSendsNothing) {
  // The last field of a case is the number of redraws expected. The shared cases are extended with
  // the two properties that need a count of their own here.
  auto cases = SharedSetterCases<C>();
  cases.push_back(
      {"SliderSizeSame", [](C& s) { s.SetSliderSize(sssSmall); }, 1});  // Resize: one redraw
  // Downed matters to the picture only during a drag, and this control is idle, so the put has
  // nothing to redraw.
  cases.push_back({"Downed", [](C& s) { s.SetDowned(VFalse); }, 0});
  for (const SetterCase<C>& c : cases) ExpectSetterRedrawsOnlyWhereItDraws<H>(c);
}

// ---------------------------------------------------------------------------------------
// The upward coordinates: set by the redraw at creation and in force for the mouse.

TEST(VertSliderVer01Coordinates, YGrowsUpwardFromTheBottomEdge) {
  H h;
  // MouseY turns a pixel row counted from the top into twips above the bottom: 1500 - 15 * row, so
  // row 8 gives 1500 - 120 = 1380.
  EXPECT_EQ(h.host.MouseY(0), kNewHeightTwips) << "the top edge";
  EXPECT_EQ(h.host.MouseY(100), 0) << "the bottom edge";
  EXPECT_EQ(h.host.MouseY(8), 1380);  // 8 pixels below the top
  EXPECT_EQ(h.host.MouseX(10), kSmallWidthTwips) << "x keeps running to the right";
}

TEST(VertSliderVer01Coordinates, MouseDownHandlerSeesYFromTheBottomAndTheControlActsOnIt) {
  struct Case {
    double pixel_row;  // from the top
    float y;           // twips, as the handler sees it
    std::int32_t target;
  };
  // Row 71 is 1500 - 1065 = 435 twips up, and (435 - 120) * 100 / 1260 = 25. Row 0.5 lies above
  // the upper end, where the formula gives about 109, and is clamped to 100; row 99.5 falls below
  // the lower end and is clamped to 0.
  const Case cases[] = {{0.5, 1492.5f, 100}, {8, 1380, 100},  {50, 750, 50},
                        {92, 120, 0},        {99.5, 7.5f, 0}, {71, 435, 25}};
  for (const Case& c : cases) {
    H h;
    std::vector<double> seen;
    // The arguments of a mouse event are button, shift, X and Y, so the place is at indexes 2 and
    // 3. The handler copies them out because they are checked after the press has returned.
    h.host.on_event = [&](int id, std::span<const EventArg> args) {
      if (id == kMouseDown) seen = {args[2].Get(), args[3].Get()};
    };
    h.host.MouseDown(kLeft, 0, static_cast<float>(h.host.MouseX(5)),
                     static_cast<float>(h.host.MouseY(c.pixel_row)));
    // Stops here if the event never came, since indexing an empty vector below would be undefined.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 75) << "X in twips from the left edge";
    EXPECT_EQ(seen[1], c.y) << "row " << c.pixel_row;
    EXPECT_EQ(h.slider.TargetValue(), c.target) << "row " << c.pixel_row;
  }
}

TEST(VertSliderVer01Coordinates, AResizedControlTakesItsNewHeightForTheMouse) {
  H h(nullptr, std::pair{600.0f, 3000.0f});
  ASSERT_EQ(h.host.Height(), 3000);
  EXPECT_EQ(h.host.MouseY(0), 3000);
  EXPECT_EQ(h.host.MouseY(200), 0);
  // Row 8 is 3000 - 120 = 2880 twips up, and (2880 - 120) * 100 / 2760 = 100. Had the mouse kept
  // the old height, the row would read 1380 and map to 46.
  h.host.MouseDown(kLeft, 0, kAnyXTwips, static_cast<float>(h.host.MouseY(8)));  // 2880
  EXPECT_EQ(h.slider.TargetValue(), 100);
}

// ---------------------------------------------------------------------------------------
// The pointer mapping in Y: t = round((Y - 120) * (Max - Min) / (Height - 240) + Min).

class VertSliderVer01Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(VertSliderVer01Mapping, PressAndMoveTargetTheMappedValue) {
  ExpectPressAndMoveTargetTheMappedValue<H>(kAxis, GetParam());
}

// Rows hold the height, Max, Min, the pointer's Y and the expected target. "OffsetRange" gives 630
// * 100 / 1260 + 10 = 60, and "TallControl" 1380 * 100 / 2760 = 50. The far rows guard the
// arithmetic: 3e38 times 100 no longer fits a float, and "HugeRangeFarAbove" comes to about
// 1.7e15, so the clamp must come before the result is narrowed to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Pointer, VertSliderVer01Mapping,
    ::testing::Values(MapCase{"BottomEndIsMin", 1500, 100, 0, 120, 0},
                      MapCase{"TopEndIsMax", 1500, 100, 0, 1380, 100},
                      MapCase{"Middle", 1500, 100, 0, 750, 50},
                      MapCase{"BelowTheEndIsClamped", 1500, 100, 0, 0, 0},
                      MapCase{"AboveTheEndIsClamped", 1500, 100, 0, 1500, 100},
                      MapCase{"FarBelow", 1500, 100, 0, -1e6f, 0},
                      MapCase{"FarAbove", 1500, 100, 0, 3e38f, 100},
                      // Max 630: half a unit a twip, so odd distances are ties.
                      MapCase{"TieToEvenDown", 1500, 630, 0, 125, 2},  // 2.5
                      MapCase{"TieToEvenUp", 1500, 630, 0, 127, 4},    // 3.5
                      MapCase{"OffsetRange", 1500, 110, 10, 750, 60},
                      MapCase{"TallControl", 3000, 100, 0, 1500, 50},
                      MapCase{"ShortestControl", 480, 100, 0, 240, 50},
                      MapCase{"HugeRangeFarAbove", 1500, std::numeric_limits<std::int32_t>::max(),
                              0, 1e9f, std::numeric_limits<std::int32_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// The event is raised before the target is worked out, and the control maps the Y that the handler
// leaves behind, not the one the mouse delivered.
TEST(VertSliderVer01Handlers, MouseDownAndMoveHandlersThatChangeYMoveTheTarget) {
  ExpectMouseHandlersThatChangeThePlaceMoveTheTarget<H>(kAxis);
}

// ---------------------------------------------------------------------------------------
// The pointer: the default one until the first move, then 99 or the arrow.

TEST(VertSliderVer01Pointer, IsTheDefaultUntilTheFirstMove) {
  ExpectDefaultPointerUntilTheFirstMove<H>(kAxis);
}

// ---------------------------------------------------------------------------------------
// The glide and the drag, as on the horizontal slider.

TEST(VertSliderVer01Glide, ValueFiftyTakesTwentyFiveStepsAndEndsWithTheNotice) {
  // The default Speed of 2 moves the value 2 units a tick, so 50 units take 25 steps.
  ExpectValueFiftyGlidesInTwentyFiveStepsThenEnds<H>();
}

TEST(VertSliderVer01Drag, PressDragsUpwardAndTheReleaseStopsWhereTheGlideIs) {
  H h;
  h.host.MouseDown(kLeft, 0, kAnyXTwips, 1380);  // the top end
  EXPECT_TRUE(h.slider.Dragging());
  // The press sets the target to 100 and starts the timer; drawing is left to the ticks.
  EXPECT_EQ(h.host.refreshes, 0) << "a press does not redraw";
  h.Ticks(3);
  // Three ticks of 2 units each on the way to 100.
  EXPECT_EQ(h.slider.Value(), 6);
  // A move during the drag replaces the target at once, so the next tick already turns round and
  // goes from 6 to 4.
  h.host.MouseMove(kLeft, 0, kAnyXTwips, 120);  // back to the bottom
  EXPECT_EQ(h.slider.TargetValue(), 0);
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 4);
  // The counts below must belong to the release alone, not to the ticks and the move before it.
  h.host.ClearRecords();
  // The target is still 0 and the shown value 4: the release ends the glide there and does not let
  // it run on.
  h.host.MouseUp(kLeft, 0, kAnyXTwips, 120);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1);
  // The notice belongs to a glide that reaches its target, so one cut short by the release sends
  // none, and no ValueChange either.
  EXPECT_TRUE(h.host.notices.empty());
  ASSERT_EQ(h.host.events.size(), 1u);
  EXPECT_EQ(h.host.events[0].id, kMouseUp);
}

TEST(VertSliderVer01Press, OnlyAnEnabledLeftPressDrags) {
  struct Case {
    std::int16_t button;
    bool enabled, drags;
  };
  // The right button and the disabled control are each tried alone against the accepted press, so
  // either condition by itself must prevent the drag.
  const Case cases[] = {{kLeft, true, true}, {kRight, true, false}, {kLeft, false, false}};
  for (const Case& c : cases) {
    H h;
    h.slider.SetEnabled(ToVBool(c.enabled));
    // Shift 2, X 30 and Y 1380 are all different, which would expose arguments passed in the wrong
    // order. Y maps to 100, away from the shown 0, so an accepted press has a way to glide.
    h.host.MouseDown(c.button, 2, 30, 1380);
    // The event reaches the container even when the press is refused, also from a disabled
    // control; only the drag and the timer depend on the button and on Enabled.
    ASSERT_EQ(h.host.events.size(), 1u);
    EXPECT_EQ(h.host.events[0].args, (std::vector<double>{double(c.button), 2, 30, 1380}));
    EXPECT_EQ(h.slider.Dragging(), c.drags);
    EXPECT_EQ(h.slider.tmDelay().Enabled(), c.drags);
  }
}

// ---------------------------------------------------------------------------------------
// The property bag: the keys of HorSliderVer01, in the same order.

TEST(VertSliderVer01Save, NewControlWritesNoKey) { ExpectNewControlWritesNoKey<H>(); }

TEST(VertSliderVer01Save, WritesEveryChangedValueInItsOrderAndTypeAndRestoresIt) {
  // Every value here differs from its default, as its key would otherwise be missing. BackColor
  // and SliderSize are stored under "BkColor" and "SSS"; renaming a key would make bags already
  // saved lose that setting.
  ExpectSavesEveryChangedValueAndRestoresIt<H>(
      {
          {"Value", VarType::I4, 50},
          {"Max", VarType::I4, 200},
          {"Min", VarType::I4, 10},
          {"Speed", VarType::R8, 2.5},
          {"BorderColor", VarType::I4, 255},
          {"Border", VarType::I4, 3},
          {"Enabled", VarType::Bool, 0},
          {"Downed", VarType::Bool, 0},
          {"BkColor", VarType::I4, static_cast<std::int32_t>(kWindowBackground)},
          {"SSS", VarType::I4, 1},
      },
      [](H& h) {
        h.slider.SetDowned(VFalse);
        h.slider.SetSliderSize(sssBig);
      },
      [](H& r) {
        EXPECT_EQ(r.slider.Downed(), VFalse);
        EXPECT_EQ(r.slider.SliderSize(), sssBig);
        EXPECT_EQ(r.host.Width(), kBigWidthTwips) << "the container's Resize after the restore";
      });
}

TEST(VertSliderVer01Restore, TakesValuesAsFoundAndLeavesTheWidthToTheNextResize) {
  H h;
  // Value 500 is above the default Max of 100, and Speed 150 and Border 9 are just as unusual: the
  // restore neither clamps nor refuses them.
  const auto bag = BagOf({{"Value", Variant::I4(500)},
                          {"Speed", Variant::R8(150)},
                          {"Border", Variant::I4(9)},
                          {"SSS", Variant::I4(1)}});
  // ReadProperties is called directly on a live control, so no Resize from the container follows,
  // as one does when a control is created from a bag.
  h.host.Guard([&] { h.slider.ReadProperties(bag); });
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.slider.Value(), 500);
  EXPECT_EQ(h.slider.Speed(), 150.0);
  EXPECT_EQ(h.slider.Border(), 9);
  EXPECT_EQ(h.slider.SliderSize(), sssBig);
  EXPECT_EQ(h.host.Width(), kSmallWidthTwips) << "no Resize handling";
  // The restored Value is shown at once, not glided to, so the timer has no work.
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1);
  // The extent is the one the control already has, yet the resize handling runs and now applies
  // the restored SliderSize, widening 150 to 240.
  h.host.SetExtent(150, 1500);
  EXPECT_EQ(h.host.Width(), kBigWidthTwips);
}

}  // namespace
}  // namespace qbx
