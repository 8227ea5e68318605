// AmpBar behaviour: the new control and what Initialize leaves, the interface by DISPID,
// the snap of the length to whole cells, the setters and their replacements, the bounds
// that step past each other, the glide with its notice before the redraw, and the
// property bag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "indicators/AmpBar.h"
#include "tests/indicators/IndicatorHarness.h"

namespace qbx {
namespace {

using namespace indicator_test;
using test_support::operator<<;  // the cases print as their names
using Harness = IndicatorHarness<AmpBar>;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The design width and height, twips: 198 x 16 pixels.
constexpr float kDesignWidth = 2970;
constexpr float kDesignHeight = 240;

// Every property of a control as its gets return it.
struct Fields {
  std::int32_t value, max, min, pick_width, tick_width, tick_interval, border, style, orientation;
  OLE_COLOR tick_color, border_color, back_color, pick_color, tick_back_color;
  double speed;
  bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const AmpBar& b) {
  return {b.Value(),        b.Max(),       b.Min(),       b.PickWidth(),     b.TickWidth(),
          b.TickInterval(), b.Border(),    b.Style(),     b.Orientation(),   b.TickColor(),
          b.BorderColor(),  b.BackColor(), b.PickColor(), b.TickBackColor(), b.Speed()};
}

// What a new control holds.
constexpr Fields kNewFields{.value = 100,
                            .max = 100,
                            .min = 0,
                            .pick_width = 25,
                            .tick_width = 2,
                            .tick_interval = 1,
                            .border = abbNone,
                            .style = absStandart,
                            .orientation = aboHorisontal,
                            .tick_color = 0xFFFF00,
                            .border_color = 0,
                            .back_color = 0,
                            .pick_color = 0xFF,
                            .tick_back_color = kButtonShadow,
                            .speed = 2.0};

// ---------------------------------------------------------------------------------------
// The new control

TEST(AmpBarNew, InitializeLeavesEveryFieldZeroAndTheHostAtTheDesignSize) {
  HeadlessHost host;
  AmpBar bar(host);
  host.Attach(&bar);
  bar.Initialize();
  EXPECT_EQ(FieldsOf(bar), Fields{});
  EXPECT_EQ(bar.PixelWidth(), 0);
  EXPECT_EQ(bar.PixelHeight(), 0);
  EXPECT_EQ(bar.TargetValue(), 0);
  EXPECT_EQ(host.Width(), kDesignWidth);
  EXPECT_EQ(host.Height(), kDesignHeight);
  EXPECT_EQ(host.refreshes, 0) << "nothing is drawn yet";
  host.Attach(nullptr);
}

// InitProperties sets the fields and draws nothing; the first redraw then sizes the
// control to 168 x 20 pixels, and the Resize that this raises snaps the length to 170.
TEST(AmpBarNew, FirstRedrawSizesItTo168By20AndTheResizeThatFollowsTo170) {
  HeadlessHost host;
  AmpBar bar(host);
  host.Attach(&bar);
  bar.Initialize();
  bar.InitProperties();
  EXPECT_EQ(FieldsOf(bar), kNewFields);
  EXPECT_EQ(bar.PixelWidth(), 168);
  EXPECT_EQ(bar.PixelHeight(), 20);
  EXPECT_EQ(host.Width(), kDesignWidth) << "InitProperties neither draws nor sizes";
  EXPECT_EQ(host.refreshes, 0);
  bar.SetPickWidth(25);
  EXPECT_EQ(bar.PixelWidth(), 170);
  EXPECT_EQ(bar.PixelHeight(), 20);
  EXPECT_EQ(host.Width(), 2550);
  EXPECT_EQ(host.Height(), 300);
  EXPECT_EQ(host.surface().Width(), 170);
  EXPECT_TRUE(host.errors.empty());
  host.Attach(nullptr);
}

TEST(AmpBarNew, CreatedByTheHostSnapsTheDesignSizeAndSendsNothing) {
  Harness h;
  EXPECT_EQ(FieldsOf(h.control), kNewFields);
  EXPECT_EQ(h.host.Width(), 200 * kTwipsPerPixel) << "198 pixels: 66 cells and one more";
  EXPECT_EQ(h.host.Height(), kDesignHeight);
  EXPECT_EQ(h.control.TargetValue(), 0);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.control.tmDelay().Interval(), 10);  // milliseconds
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  EXPECT_TRUE(h.host.OwnCursor().empty()) << "no cursor of its own";
  EXPECT_TRUE(h.creation_errors.empty());
  h.host.Advance(1000);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_EQ(h.host.refreshes, 0) << "no glide runs on a new control";
}

TEST(AmpBarNew, AccessorsReachEachPropertyByItsDispid) {
  const AccessorRow want[] = {
      {0x68030000, -7, -7},                  // PickWidth
      {0x68030001, 0x8000000F, 0x8000000F},  // BorderColor
      {0x68030002, 0x1000000, 0xFFFF00},     // TickColor keeps its colour
      {0x68030003, 0x123456, 0x123456},      // TickBackColor
      {0x68030004, 0x654321, 0x654321},      // BackColor
      {0x68030005, 0, 1},                    // TickWidth
      {0x68030006, -4, 0},                   // TickInterval
      {0x68030007, 0x00FF00, 0x00FF00},      // PickColor
      {0x68030008, 150, 99},                 // Min above Max
      {0x68030009, -5, 100},                 // Max below Min
      {0x6803000A, 4, 4},                    // Border
      {0x6803000B, 150, 100},                // Value: the shown value is unchanged
      {0x6803000C, 250, 100},                // Speed
      {0x6803000D, 2, 2},                    // Orientation
      {0x6803000E, -1, -1},                  // Style
  };
  Harness h;
  ExpectAccessorRows(AmpBar::Accessors(), h.control, want);
  EXPECT_EQ(h.control.TargetValue(), 100) << "150 clamped to Max";
  EXPECT_TRUE(h.host.events.empty());
}

// ---------------------------------------------------------------------------------------
// The snap to whole cells, at a container width of 2970 twips (198 pixels)

TEST(AmpBarSize, TheLengthSnapsToWholeCellsInTheStandardStyleOnly) {
  struct Case {
    const char* name;
    std::int32_t border, tick_width, tick_interval, style, orientation;
    float width, height;  // pixels after the container asks for 198 x 16 (or 16 x 198)
  };
  const Case cases[] = {
      {"NoBorder", 0, 2, 1, 0, 0, 200, 16},
      {"Single", 1, 2, 1, 0, 0, 199, 16},
      {"Lowered", 2, 2, 1, 0, 0, 199, 16},
      {"Raised", 3, 2, 1, 0, 0, 199, 16},
      {"Four", 4, 2, 1, 0, 0, 199, 16},
      {"MinusOne", -1, 2, 1, 0, 0, 198, 16},  // 200 inner: 66 cells, 2 more, 1 off each end
      {"NoGaps", 0, 2, 0, 0, 0, 198, 16},     // 99 cells, no extra cell
      {"FourAndTwo", 0, 4, 2, 0, 0, 202, 16},
      {"ColorTransform", 0, 2, 1, 1, 0, 198, 16},
      {"ColorTransformFramed", 1, 4, 2, 2, 0, 198, 16},
      {"Vertical", 0, 2, 1, 0, 1, 16, 200},
      {"VerticalSingle", 1, 2, 1, 0, 7, 16, 199},
      {"VerticalColorTransform", 0, 2, 1, 1, 1, 16, 198},
  };
  for (const Case& c : cases) {
    Harness h;
    h.control.SetStyle(c.style);
    h.control.SetOrientation(c.orientation);
    h.control.SetBorder(c.border);
    h.control.SetTickWidth(c.tick_width);
    h.control.SetTickInterval(c.tick_interval);
    if (c.orientation == 0) {
      h.host.SetExtent(kDesignWidth, kDesignHeight);
    } else {
      h.host.SetExtent(kDesignHeight, kDesignWidth);
    }
    EXPECT_EQ(h.host.Width(), c.width * kTwipsPerPixel) << c.name;
    EXPECT_EQ(h.host.Height(), c.height * kTwipsPerPixel) << c.name;
    EXPECT_EQ(h.control.PixelWidth(), c.width) << c.name;
    EXPECT_EQ(h.control.PixelHeight(), c.height) << c.name;
    // The size settles: asking again for what it took changes nothing.
    h.host.SetExtent(h.host.Width(), h.host.Height());
    EXPECT_EQ(h.host.Width(), c.width * kTwipsPerPixel) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// Style and Orientation redraw without a new snap; TickWidth, TickInterval and Border
// snap again from the size that the control has.
TEST(AmpBarSize, WhichPutsSnapTheLengthAgain) {
  struct Case {
    const char* name;
    std::function<void(AmpBar&)> put;
    float width;  // pixels, from 198 in the ColorTransform style
  };
  const Case cases[] = {
      {"Style", [](AmpBar& b) { b.SetStyle(absStandart); }, 198},
      {"Orientation", [](AmpBar& b) { b.SetOrientation(aboHorisontal); }, 198},
      {"PickWidth", [](AmpBar& b) { b.SetPickWidth(30); }, 198},
      {"TickWidth", [](AmpBar& b) { b.SetTickWidth(2); }, 200},
      {"TickInterval", [](AmpBar& b) { b.SetTickInterval(1); }, 200},
      {"Border", [](AmpBar& b) { b.SetBorder(abbNone); }, 200},
  };
  for (const Case& c : cases) {
    Harness h;
    h.control.SetStyle(absColorTransform);
    h.host.SetExtent(kDesignWidth, kDesignHeight);
    ASSERT_EQ(h.host.Width(), kDesignWidth);
    if (std::string(c.name) != "Style") h.control.SetStyle(absStandart);
    c.put(h.control);
    EXPECT_EQ(h.host.Width(), c.width * kTwipsPerPixel) << c.name;
  }
}

// A restored control takes its size from the host's before its first repaint, as Resize
// computes it, and does not draw itself to nothing.
TEST(AmpBarSize, RestoreComputesTheSizeFromTheHostsBeforeItDraws) {
  struct Case {
    const char* name;
    MemoryPropertyBag bag;
    float width, height;  // pixels, from the design size of 198 x 16
  };
  const Case cases[] = {
      {"Empty", BagOf({}), 200, 16},
      {"Single", BagOf({{"varBorder", Variant::I4(1)}}), 199, 16},
      {"ColorTransform", BagOf({{"varStyle", Variant::I4(1)}}), 198, 16},
      {"Vertical", BagOf({{"varOri", Variant::I4(1)}}), 198, 17},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    AmpBar bar(host);
    host.Attach(&bar);
    bar.Initialize();
    bar.ReadProperties(c.bag);
    EXPECT_EQ(bar.PixelWidth(), c.width) << c.name;
    EXPECT_EQ(bar.PixelHeight(), c.height) << c.name;
    EXPECT_EQ(host.surface().Width(), c.width) << c.name;
    // One redraw, and one more inside it where the size that it applies is new.
    EXPECT_EQ(host.refreshes, c.width == 198 && c.height == 16 ? 1 : 2) << c.name;
    host.Attach(nullptr);
  }
}

// Values from a bag that would make each snap shorter than the length it starts from
// take the puts' replacements; a pitch of 0 leaves the length as it is.
TEST(AmpBarSize, BagValuesThatWouldShrinkTheControlAtEveryResizeAreReplaced) {
  struct Case {
    const char* name;
    std::int32_t tick_width, tick_interval;  // in the bag
    std::int32_t read_width, read_interval;  // as read
    float width;                             // pixels, asked for 198
  };
  const Case cases[] = {
      {"NegativeInterval", 2, -1, 2, 0, 198}, {"NegativeWidth", -5, 3, 1, 3, 197},
      {"BothNegative", -2, -2, 1, 0, 198},    {"ZeroWidthKept", 0, 3, 0, 3, 198},
      {"ZeroPitch", 0, 0, 0, 0, 198},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varTickW", Variant::I4(c.tick_width)},
                                         {"varTickInterval", Variant::I4(c.tick_interval)}});
    Harness h(&bag);
    EXPECT_EQ(h.control.TickWidth(), c.read_width) << c.name;
    EXPECT_EQ(h.control.TickInterval(), c.read_interval) << c.name;
    for (int again = 0; again < 3; ++again) {
      h.host.SetExtent(kDesignWidth, kDesignHeight);
      EXPECT_EQ(h.host.Width(), c.width * kTwipsPerPixel) << c.name << " pass " << again;
    }
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// Sizes far beyond what the host takes settle at its largest, and no size nests for ever.
TEST(AmpBarSize, HugeCellsSettleAtTheHostsLargestSize) {
  Harness h;
  h.control.SetTickWidth(kInt32Max);
  EXPECT_EQ(h.host.WidthInPixels(), HostObject::MaxPixels);
  h.control.SetTickInterval(kInt32Max);
  EXPECT_EQ(h.host.WidthInPixels(), HostObject::MaxPixels);
  h.host.SetExtent(0, 0);
  EXPECT_EQ(h.host.HeightInPixels(), 0);
  EXPECT_TRUE(h.host.errors.empty());
}

// ---------------------------------------------------------------------------------------
// Setters: which redraw; none raises an event or sends a notice.

struct SetterCase {
  const char* name;
  std::function<void(AmpBar&)> put;
  bool redraws;
};

class AmpBarSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(AmpBarSetter, RedrawsOnlyWhereItSaysAndSendsNothing) {
  const SetterCase& c = GetParam();
  Harness h;
  c.put(h.control);
  EXPECT_EQ(h.host.refreshes, c.redraws ? 1 : 0);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Puts, AmpBarSetter,
    ::testing::Values(
        SetterCase{"PickWidth", [](AmpBar& b) { b.SetPickWidth(40); }, true},
        SetterCase{"BorderColor", [](AmpBar& b) { b.SetBorderColor(0xFF); }, true},
        SetterCase{"TickColor", [](AmpBar& b) { b.SetTickColor(0xFF); }, true},
        SetterCase{"TickColorRefused", [](AmpBar& b) { b.SetTickColor(0x8000000F); }, true},
        SetterCase{"TickBackColor", [](AmpBar& b) { b.SetTickBackColor(0xFF); }, true},
        SetterCase{"BackColor", [](AmpBar& b) { b.SetBackColor(0xFF); }, true},
        SetterCase{"PickColor", [](AmpBar& b) { b.SetPickColor(0x1000000); }, true},
        SetterCase{"Max", [](AmpBar& b) { b.SetMax(50); }, true},
        SetterCase{"Min", [](AmpBar& b) { b.SetMin(50); }, true},
        SetterCase{"Orientation", [](AmpBar& b) { b.SetOrientation(0); }, true},
        SetterCase{"Style", [](AmpBar& b) { b.SetStyle(0); }, true},
        // Resize, and its redraw; the size does not change, so nothing nests.
        SetterCase{"TickWidth", [](AmpBar& b) { b.SetTickWidth(2); }, true},
        SetterCase{"TickInterval", [](AmpBar& b) { b.SetTickInterval(1); }, true},
        SetterCase{"Border", [](AmpBar& b) { b.SetBorder(0); }, true},
        SetterCase{"Value", [](AmpBar& b) { b.SetValue(50); }, false},
        SetterCase{"Speed", [](AmpBar& b) { b.SetSpeed(50); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What each put stores for the values it replaces, and for some it takes as they are.
TEST(AmpBarSetters, ReplaceWhatTheyDoNotTake) {
  using B = AmpBar;
  const PutCase cases[] = {
      {"TickWidthZero", B::DispidTickWidth, 0, 1},
      {"TickWidthNegative", B::DispidTickWidth, -5, 1},
      {"TickWidthOne", B::DispidTickWidth, 1, 1},
      {"TickIntervalNegative", B::DispidTickInterval, -1, 0},
      {"TickIntervalZero", B::DispidTickInterval, 0, 0},
      {"TickColorBeyondRgb", B::DispidTickColor, 0x1000000, 0xFFFF00},
      {"TickColorSystem", B::DispidTickColor, 0x8000000F, 0xFFFF00},
      {"TickColorWhite", B::DispidTickColor, 0xFFFFFF, 0xFFFFFF},
      {"TickColorBlack", B::DispidTickColor, 0, 0},
      {"PickColorBeyondRgb", B::DispidPickColor, 0x1000000, 0xFF},
      {"PickColorSystem", B::DispidPickColor, 0x80000010, 0xFF},
      {"PickColorRgb", B::DispidPickColor, 0x123456, 0x123456},
      {"BackColorSystem", B::DispidBackColor, 0x8000000F, 0x8000000F},
      {"TickBackColorSystem", B::DispidTickBackColor, 0x80000014, 0x80000014},
      {"BorderColorSystem", B::DispidBorderColor, 0x80000005, 0x80000005},
      {"SpeedAbove", B::DispidSpeed, 250, 100},
      {"SpeedBelow", B::DispidSpeed, -1, 0},
      {"SpeedNaN", B::DispidSpeed, kNaN, 0},
      {"SpeedInside", B::DispidSpeed, 37.5, 37.5},
      {"PickWidthAsItIs", B::DispidPickWidth, -300, -300},
      {"BorderAsItIs", B::DispidBorder, -9, -9},
      {"OrientationAsItIs", B::DispidOrientation, kInt32Min, kInt32Min},
      {"StyleAsItIs", B::DispidStyle, 77, 77},
  };
  ExpectPutsStore<AmpBar>(cases);
}

// Value: above Max becomes Max, then below Min becomes Min; the timer starts, the shown
// value waits for the tick.
TEST(AmpBarValue, PutClampsTheTargetToMaxThenMinAndStartsTheTimer) {
  struct Case {
    std::int32_t max, min, value, target;
  };
  const Case cases[] = {
      {100, 0, 150, 100},
      {100, 0, -3, 0},
      {100, 0, 37, 37},
      {5, 10, 7, 10},  // Min above Max, only from a bag: Min wins
      {kInt32Max, kInt32Min, kInt32Min, kInt32Min},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag =
        BagOf({{"varMax", Variant::I4(c.max)}, {"varMin", Variant::I4(c.min)}});
    Harness h(&bag);
    const std::int32_t shown = h.control.Value();
    h.control.SetValue(c.value);
    EXPECT_EQ(h.control.TargetValue(), c.target) << c.max << " " << c.min << " " << c.value;
    EXPECT_EQ(h.control.Value(), shown);
    EXPECT_TRUE(h.control.tmDelay().Enabled());
    EXPECT_EQ(h.host.refreshes, 0);
  }
}

// Max and Min step past the other bound when they would cross it, then pull the shown
// value into the range; the target is left alone.
TEST(AmpBarBounds, PutsStepPastTheOtherBoundAndPullTheShownValueIn) {
  struct Case {
    const char* name;
    std::int32_t max, min, shown;  // before
    std::function<void(AmpBar&)> put;
    std::int32_t want_max, want_min, want_shown;
  };
  const Case cases[] = {
      {"MaxBelowMin", 100, 0, 50, [](AmpBar& b) { b.SetMax(-5); }, 1, 0, 1},
      {"MaxToMin", 100, 0, 50, [](AmpBar& b) { b.SetMax(0); }, 0, 0, 0},
      {"MaxBelowShown", 100, 0, 50, [](AmpBar& b) { b.SetMax(40); }, 40, 0, 40},
      {"MaxAboveShown", 100, 0, 50, [](AmpBar& b) { b.SetMax(70); }, 70, 0, 50},
      {"MinAboveMax", 100, 0, 50, [](AmpBar& b) { b.SetMin(150); }, 100, 99, 99},
      {"MinToMax", 100, 0, 50, [](AmpBar& b) { b.SetMin(100); }, 100, 100, 100},
      {"MinAboveShown", 100, 0, 50, [](AmpBar& b) { b.SetMin(60); }, 100, 60, 60},
      {"MinBelowShown", 100, 0, 50, [](AmpBar& b) { b.SetMin(-60); }, 100, -60, 50},
      // Where Min + 1 (or Max - 1) does not fit in 32 bits, the put takes the other bound.
      {"MaxBelowTopMin", kInt32Max, kInt32Max, kInt32Max, [](AmpBar& b) { b.SetMax(5); }, kInt32Max,
       kInt32Max, kInt32Max},
      {"MinAboveBottomMax", kInt32Min, kInt32Min, kInt32Min, [](AmpBar& b) { b.SetMin(5); },
       kInt32Min, kInt32Min, kInt32Min},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varMax", Variant::I4(c.max)},
                                         {"varMin", Variant::I4(c.min)},
                                         {"varVal", Variant::I4(c.shown)}});
    Harness h(&bag);
    h.control.SetValue(c.shown);  // a target that the puts leave alone
    const std::int32_t target = h.control.TargetValue();
    c.put(h.control);
    EXPECT_EQ(h.control.Max(), c.want_max) << c.name;
    EXPECT_EQ(h.control.Min(), c.want_min) << c.name;
    EXPECT_EQ(h.control.Value(), c.want_shown) << c.name;
    EXPECT_EQ(h.control.TargetValue(), target) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// A Max lowered during a glide pulls the shown value in but not the target: the glide goes
// on beyond Max.
TEST(AmpBarBounds, AGlideGoesOnTowardATargetBeyondALoweredMax) {
  Harness h;
  h.JumpTo(20);
  h.control.SetValue(80);
  h.Ticks(5);
  ASSERT_EQ(h.control.Value(), 30);
  h.control.SetMax(50);
  EXPECT_EQ(h.control.Value(), 30);
  EXPECT_EQ(h.control.TargetValue(), 80);
  h.Ticks(100);
  EXPECT_EQ(h.control.Value(), 80) << "the glide ends at the old target";
  EXPECT_FALSE(h.control.tmDelay().Enabled());
}

// ---------------------------------------------------------------------------------------
// The glide: no event; each step redraws; the end stops the timer, sends the notice and
// then redraws.

TEST(AmpBarGlide, StepsOfTwoToTheTargetThenTheEnd) {
  struct Case {
    const char* name;
    std::int32_t target;
    std::vector<std::int32_t> shown;  // after each tick
    int ending_tick;                  // the tick (from 1) that stops the timer
  };
  const Case cases[] = {
      // Step 2 > the distance 1 at 6: the tick that reaches 7 ends the glide.
      {"ToSeven", 7, {2, 4, 6, 7, 7}, 4},
      // A distance equal to the step is a step; the next tick finds the target.
      {"ToEight", 8, {2, 4, 6, 8, 8}, 5},
      {"Down", 93, {98, 96, 94, 93, 93}, 4},
  };
  for (const Case& c : cases) {
    Harness h;
    h.JumpTo(c.target < 50 ? 0 : 100);
    h.control.SetValue(c.target);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      const int tick = static_cast<int>(i) + 1;
      h.Ticks(1);
      EXPECT_EQ(h.control.Value(), c.shown[i]) << c.name << " tick " << tick;
      EXPECT_EQ(h.control.tmDelay().Enabled(), tick < c.ending_tick) << c.name << " " << tick;
      EXPECT_EQ(h.host.refreshes, std::min(tick, c.ending_tick)) << c.name << " tick " << tick;
    }
    ASSERT_EQ(h.host.notices, std::vector<std::string>{"Value"}) << c.name;
    EXPECT_EQ(h.host.refreshes_at_notice, std::vector<int>{c.ending_tick - 1})
        << c.name << ": the notice comes before the redraw of the last tick";
    EXPECT_TRUE(h.host.events.empty()) << c.name;
  }
}

// Max - Min = 20 and Speed 2: a step of 0.4 leaves the shown value where it is; the bar
// redraws every tick without a notice until Value is set to the shown value or a Speed
// makes the step larger than one half.
TEST(AmpBarGlide, AStepBelowOneHalfStalls) {
  struct Case {
    const char* name;
    std::function<void(AmpBar&)> release;
    std::int32_t shown_after;  // once the glide has ended
  };
  const Case cases[] = {
      {"ValueSetToTheShownValue", [](AmpBar& b) { b.SetValue(b.Value()); }, 0},
      {"SpeedRaised", [](AmpBar& b) { b.SetSpeed(5); }, 10},
      {"SpeedZero", [](AmpBar& b) { b.SetSpeed(0); }, 10},
      {"NewTargetAloneStallsOn", [](AmpBar& b) { b.SetValue(15); }, 0},
  };
  for (const Case& c : cases) {
    Harness h;
    h.control.SetMax(20);
    h.JumpTo(0);
    h.control.SetValue(10);
    h.Ticks(50);
    EXPECT_EQ(h.control.Value(), 0) << c.name;
    EXPECT_TRUE(h.control.tmDelay().Enabled()) << c.name;
    EXPECT_EQ(h.host.refreshes, 50) << c.name;
    EXPECT_TRUE(h.host.notices.empty()) << c.name;
    c.release(h.control);
    h.Ticks(30);
    EXPECT_EQ(h.control.Value(), c.shown_after) << c.name;
    const bool stalls = std::string(c.name) == "NewTargetAloneStallsOn";
    EXPECT_EQ(h.control.tmDelay().Enabled(), stalls) << c.name;
    EXPECT_EQ(h.host.notices.size(), stalls ? 0u : 1u) << c.name;
  }
}

TEST(AmpBarGlide, ValueSetToTheShownValueEndsAtTheNextTick) {
  Harness h;
  h.control.SetValue(100);
  h.Ticks(1);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_EQ(h.host.refreshes_at_notice, std::vector<int>{0});
}

TEST(AmpBarGlide, SpeedZeroTakesTheTargetAtOnce) {
  Harness h;
  h.control.SetSpeed(0);
  h.control.SetValue(33);
  h.Ticks(1);
  EXPECT_EQ(h.control.Value(), 33);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.host.notices.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// The property bag

TEST(AmpBarBag, ANewControlSavesNoKeyAndAnEmptyBagRestoresItsFields) {
  Harness h;
  EXPECT_TRUE(h.host.Save().Empty());
  const MemoryPropertyBag empty;
  Harness restored(&empty);
  EXPECT_EQ(FieldsOf(restored.control), kNewFields);
  EXPECT_EQ(restored.control.TargetValue(), 0);
  EXPECT_FALSE(restored.control.tmDelay().Enabled()) << "a restore starts no glide";
  EXPECT_TRUE(restored.host.Save().Empty());
  EXPECT_TRUE(restored.creation_errors.empty());
}

TEST(AmpBarBag, SaveWritesEveryKeyInItsOrderWithItsType) {
  Harness h;
  AmpBar& b = h.control;
  b.SetOrientation(1);
  b.SetSpeed(7.5);
  b.SetStyle(2);
  b.SetBorderColor(0x8000000F);
  b.SetPickWidth(60);
  b.SetMax(300);
  b.SetMin(-20);
  b.SetTickInterval(3);
  b.SetTickWidth(5);
  b.SetBackColor(0x102030);
  b.SetBorder(3);
  b.SetTickBackColor(0x405060);
  b.SetTickColor(0x708090);
  b.SetPickColor(0xA0B0C0);
  b.SetSpeed(0);
  b.SetValue(250);
  h.Ticks(1);
  b.SetSpeed(7.5);
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"varVal", VarType::I4, 250},
                                       {"varTickColor", VarType::I4, 0x708090},
                                       {"varBorderColor", VarType::I4, -2147483633.0},
                                       {"varBorder", VarType::I4, 3},
                                       {"varBkColor", VarType::I4, 0x102030},
                                       {"varPickColor", VarType::I4, 0xA0B0C0},
                                       {"varBkTickColor", VarType::I4, 0x405060},
                                       {"varTickW", VarType::I4, 5},
                                       {"varTickInterval", VarType::I4, 3},
                                       {"varMax", VarType::I4, 300},
                                       {"varMin", VarType::I4, -20},
                                       {"varPickW", VarType::I4, 60},
                                       {"varStyle", VarType::I4, 2},
                                       {"varSpeed", VarType::R8, 7.5},
                                       {"varOri", VarType::I4, 1}}));
  // A restore gives every field back.
  const MemoryPropertyBag saved = h.host.Save();
  Harness restored(&saved);
  EXPECT_EQ(FieldsOf(restored.control), FieldsOf(b));
}

// The keys are read as found, without the puts' checks (but for the cells, above).
TEST(AmpBarBag, RestoreTakesValuesAsFound) {
  const MemoryPropertyBag bag = BagOf({{"varVal", Variant::I4(500)},
                                       {"varTickColor", Variant::I4(0x1000000)},
                                       {"varPickColor", Variant::I4(-2147483633)},
                                       {"varMax", Variant::I4(10)},
                                       {"varMin", Variant::I4(40)},
                                       {"varSpeed", Variant::R8(250)},
                                       {"varPickW", Variant::I4(-50)}});
  Harness h(&bag);
  EXPECT_EQ(h.control.Value(), 500);
  EXPECT_EQ(h.control.TickColor(), 0x1000000u);
  EXPECT_EQ(h.control.PickColor(), 0x8000000Fu);
  EXPECT_EQ(h.control.Max(), 10);
  EXPECT_EQ(h.control.Min(), 40);
  EXPECT_EQ(h.control.Speed(), 250);
  EXPECT_EQ(h.control.PickWidth(), -50);
  EXPECT_TRUE(h.creation_errors.empty());
}

}  // namespace
}  // namespace qbx
