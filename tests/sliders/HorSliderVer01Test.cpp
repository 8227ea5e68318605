// HorSliderVer01 behaviour: the new control, sizing, the setters and their clamps, the
// glide under tmDelay, the mouse handling with the container's handlers, and the property
// bag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/Assets.h"
#include "tests/sliders/HorSliderVer01Harness.h"
#include "tests/sliders/SliderChecks.h"

namespace qbx {
namespace {

using namespace hor_slider_test;
using test_support::operator<<;  // the cases print as their names

// The two ends of the 32-bit range. They set up glides whose distance does not fit in a signed
// 32-bit number and pointer mappings whose raw result must be clamped before it can be stored as
// one.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
// A NaN compares false with everything, so a plain pair of bound checks would let it through. The
// Speed cases use it, with the infinities, to pin what the put does with values that are not
// ordinary numbers.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The pointer mapping runs along X: 120 twips in from either end are Min and Max.
constexpr Axis kAxis{.vertical = false,
                     .thickness = kSmallHeightTwips,
                     .across = kAnyYTwips,
                     .min_end = 120,
                     .max_end = 1380};

// ---------------------------------------------------------------------------------------
// The new control

TEST(HorSliderVer01New, StartsWithItsDefaultsAndSendsNothing) {
  // The twips and pixel sizes must agree at 15 twips a pixel: 1500 x 150 twips is 100 x 10 pixels.
  // The lambda adds the two properties that the shared expectations do not take as fields here.
  ExpectNewSlider<HorSliderVer01>({.width = kNewWidthTwips,
                                   .height = kSmallHeightTwips,
                                   .width_px = 100,
                                   .height_px = 10,
                                   .pointer = kOwnCursor,
                                   .cursor_asset = "HorSliderVer01/HandCursor.cur"},
                                  [](const HorSliderVer01& s) {
                                    EXPECT_EQ(s.SliderSize(), sssSmall);
                                    EXPECT_EQ(s.Downed(), VTrue);
                                  });
}

// ---------------------------------------------------------------------------------------
// Sizing: the height follows the thumb, the width is at least 480 twips, whole pixels.

class HorSliderVer01Size : public ::testing::TestWithParam<SizeCase> {};

// Each case names the extent and SliderSize that are asked for, then the width and height that
// must result. Narrow_Small asks for 300 x 600 and must end at 480 x 150.
TEST_P(HorSliderVer01Size, KeepsTheHeightOfItsThumbAndAMinimumWidth) {
  ExpectThumbSizeAndExtentKept<Harness>(GetParam());
}

// The requested height has no effect: 600 and 15 both end at 150 with the small thumb. SliderSize
// counts as big whenever it is not zero, so 5 and -1 give 240 as well. The minimum of 480 twips is
// 32 pixels, and widths above it are rounded to a multiple of 15 twips.
INSTANTIATE_TEST_SUITE_P(
    Extents, HorSliderVer01Size,
    ::testing::Values(SizeCase{"Narrow_Small", 300, 600, sssSmall, kMinWidthTwips, 150},
                      SizeCase{"Narrow_Big", 300, 600, sssBig, kMinWidthTwips, 240},
                      SizeCase{"Narrow_AnyNonZeroIsBig", 300, 600, 5, kMinWidthTwips, 240},
                      SizeCase{"Narrow_NegativeIsBig", 300, 600, -1, kMinWidthTwips, 240},
                      SizeCase{"Wide_Flat", 3000, 15, sssSmall, 3000, 150},
                      SizeCase{"Empty", 0, 0, sssSmall, kMinWidthTwips, 150},
                      SizeCase{"ExactMinimum", 480, 150, sssSmall, 480, 150},
                      // 470 twips is 31 whole pixels: one pixel short of the minimum.
                      SizeCase{"OnePixelShort", 470, 150, sssSmall, kMinWidthTwips, 150},
                      // 1507 twips is 100.47 pixels, 1508 is 100.53.
                      SizeCase{"RoundsDownToWholePixels", 1507, 150, sssSmall, 1500, 150},
                      SizeCase{"RoundsUpToWholePixels", 1508, 150, sssSmall, 1515, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorSliderVer01SizeStyle, PutRunsTheResizeHandlingAndStoresTheValueUnchanged) {
  struct Case {
    std::int32_t size;
    float height;  // twips
  };
  // The cases run in order on one harness, so each put starts from the size the previous one left.
  // Going from 5 to -7 keeps the height at 240, yet that put must still redraw. The last entry
  // shows that the control also shrinks back from big to small.
  const Case cases[] = {{sssBig, 240}, {sssSmall, 150}, {5, 240}, {-7, 240}, {sssSmall, 150}};
  Harness h;
  for (const Case& c : cases) {
    // Clearing here keeps the redraws of the previous put out of the count checked at the end of
    // the pass.
    h.host.ClearRecords();
    h.slider.SetSliderSize(c.size);
    EXPECT_EQ(h.slider.SliderSize(), c.size);
    EXPECT_EQ(h.host.Height(), c.height) << "SliderSize " << c.size;
    EXPECT_EQ(h.host.Width(), kNewWidthTwips);
    // Only a lower bound is pinned, so the resize handling may redraw more than once for one put.
    EXPECT_GE(h.host.refreshes, 1);
  }
}

// ---------------------------------------------------------------------------------------
// Setters: which redraw, and none raises an event or sends a notice.

std::vector<SetterCase<HorSliderVer01>> SetterCases() {
  auto cases = SharedSetterCases<HorSliderVer01>();
  cases.push_back({"Downed", [](HorSliderVer01& s) { s.SetDowned(VFalse); }, 0});
  return cases;
}

class HorSliderVer01Setter : public ::testing::TestWithParam<SetterCase<HorSliderVer01>> {};

TEST_P(HorSliderVer01Setter, RedrawsOnlyWhereItDrawsAndSendsNothing) {
  ExpectSetterRedrawsOnlyWhereItDraws<Harness>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Puts, HorSliderVer01Setter, ::testing::ValuesIn(SetterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Clamping happens when Value is put and at no later change of the range. After these puts Min
// (45) lies above Max (40), while the shown 50 and the target 60 both lie outside the range and
// are kept.
TEST(HorSliderVer01Bounds, MaxAndMinPutsClampNeitherTheShownValueNorTheTarget) {
  Harness h;
  h.JumpTo(50);
  // The target must be set while Max is still 100. After SetMax(40) the same put would have been
  // clamped, and the check of 60 would no longer show that SetMax leaves an existing target alone.
  h.slider.SetValue(60);
  h.slider.SetMax(40);
  h.slider.SetMin(45);
  EXPECT_EQ(h.slider.Max(), 40);
  EXPECT_EQ(h.slider.Min(), 45);
  EXPECT_EQ(h.slider.Value(), 50);
  EXPECT_EQ(h.slider.TargetValue(), 60);
}

// ---------------------------------------------------------------------------------------
// Value: the put sets the target (above Max becomes Max, then below Min becomes Min) and
// starts the timer; the shown value waits for the next tick.

TEST(HorSliderVer01Value, PutClampsTheTargetToMaxThenMinAndStartsTheTimer) {
  // The fields are Max, Min, the put value and the expected target. The last case fixes the order
  // of the two clamps: 300 is above Max and becomes 100, which is below Min and becomes 200.
  // Clamping to Min first would leave 300 and then end at 100.
  const ValueClampCase cases[] = {
      {100, 0, 150, 100},   {100, 0, -5, 0},        {100, 0, 37, 37},
      {100, 0, 100, 100},   {100, 0, 0, 0},         {100, 200, 50, 200},  // Min wins over Max
      {100, 200, 150, 200}, {100, 200, -1000, 200}, {100, 200, 300, 200},
  };
  for (const ValueClampCase& c : cases) ExpectValuePutClampsTheTarget<Harness>(c);
}

// ---------------------------------------------------------------------------------------
// Speed: the put holds it to 0..100; a NaN becomes 0.

TEST(HorSliderVer01Speed, PutHoldsItToZeroThroughHundred) {
  struct Case {
    double put, read;
  };
  // The fractional cases show that the limits apply to the real number and not to a rounded one:
  // 37.5 is kept as it is, and 100.5 becomes exactly 100.
  const Case cases[] = {{150, 100}, {100, 100}, {100.5, 100}, {kInf, 100}, {37.5, 37.5},
                        {0, 0},     {-1, 0},    {-kInf, 0},   {kNaN, 0},   {2, 2}};
  Harness h;
  for (const Case& c : cases) {
    h.slider.SetSpeed(c.put);
    EXPECT_EQ(h.slider.Speed(), c.read) << "put " << c.put;
  }
}

TEST(HorSliderVer01Speed, NegativeSpeedFromTheBagStaysAndJumpsLikeZero) {
  struct Case {
    std::int32_t max, min, value, target;
  };
  // On the reversed range the step (-100 x -1 / 100) is positive: only Speed stops it.
  const Case cases[] = {{100, 0, 50, 50}, {100, 200, 50, 200}};
  // The speed has to come from the bag, because SetSpeed would turn -1 into 0 while the restore
  // keeps it. With Max 100 and Min 200 the put of 50 is clamped to 200, and a single tick must
  // take the shown value from 0 to there, send the notice and stop the timer.
  for (const Case& c : cases) {
    const auto bag = BagOf(
        {{"Max", Variant::I4(c.max)}, {"Min", Variant::I4(c.min)}, {"Speed", Variant::R8(-1)}});
    Harness h(&bag);
    EXPECT_EQ(h.slider.Speed(), -1.0);

    h.slider.SetValue(c.value);
    h.Ticks(1);
    EXPECT_EQ(h.slider.Value(), c.target) << "Max " << c.max << " Min " << c.min;
    EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{c.target});
    EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
    EXPECT_FALSE(h.slider.tmDelay().Enabled());
  }
}

// ---------------------------------------------------------------------------------------
// The glide

TEST(HorSliderVer01Glide, ValueFiftyTakesTwentyFiveStepsAndEndsOnTheTwentySixthTick) {
  // With the default range of 100 and Speed 2 a step is 100 * 2 / 100 = 2. The 25th step covers
  // the last distance of exactly 2 as an ordinary step, so the value is already 50 while the timer
  // still runs. The next tick finds nothing left to cover and ends the glide.
  Harness h;
  // What the container has seen when each ValueChange arrives.
  struct Seen {
    std::int32_t value;
    int refreshes;
    std::size_t notices;
  };
  std::vector<Seen> seen;
  // The handler copies the redraw and notice counts at the moment the event arrives. Reading them
  // after the tick would give the same totals but could not show whether the redraw and the notice
  // came before or after ValueChange.
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id == kValueChange) {
      seen.push_back(
          {static_cast<std::int32_t>(args[0].Get()), h.host.refreshes, h.host.notices.size()});
    }
  };

  h.slider.SetValue(50);
  // The clock stops 1 ms short of the first tick. The loop below therefore advances 1 ms on its
  // first pass and a whole interval on the later ones, which puts one tick in each pass.
  h.host.Advance(kTickMs - 1);
  EXPECT_TRUE(h.host.events.empty()) << "the first tick comes after 10 ms";

  for (int tick = 1; tick <= 25; ++tick) {
    h.host.Advance(tick == 1 ? 1 : kTickMs);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(tick));
    EXPECT_EQ(seen.back().value, 2 * tick) << "tick " << tick;
    EXPECT_EQ(h.slider.Value(), 2 * tick);
    EXPECT_EQ(seen.back().refreshes, tick) << "the step redraws before its ValueChange";
    EXPECT_EQ(h.host.refreshes, tick);
    EXPECT_TRUE(h.host.notices.empty()) << "a step sends no notice";
    EXPECT_TRUE(h.slider.tmDelay().Enabled());
  }

  h.Ticks(1);  // the 26th: the target is reached, the glide ends
  ASSERT_EQ(seen.size(), 26u);
  EXPECT_EQ(seen.back().value, 50);
  EXPECT_EQ(seen.back().refreshes, 26) << "the end redraws before its ValueChange";
  EXPECT_EQ(seen.back().notices, 1u) << "the notice goes out before the last ValueChange";
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_FALSE(h.slider.tmDelay().Enabled());

  // Many tick intervals pass here, so a timer left running would show up as extra events or
  // redraws.
  h.host.Advance(1000);
  EXPECT_EQ(seen.size(), 26u) << "nothing after the end";
  EXPECT_EQ(h.host.refreshes, 26);
  EXPECT_TRUE(h.host.errors.empty());
}

// A glide from a start value to a target: the ValueChange values, one a tick; the notice
// comes with the last of them and the timer is off afterwards.
struct GlideCase {
  const char* name;
  std::int32_t start;  // the shown value, restored from the bag
  // Max stands before Min in the initialisers, so {.., 100, 200, ..} is a reversed range and not
  // an ordinary one.
  std::int32_t max, min;
  double speed;
  std::int32_t value;  // put
  // The size of this list is also the number of ticks the test runs, and its last entry is the
  // tick on which the notice is expected.
  std::vector<std::int32_t> changes;
};

class HorSliderVer01GlideShape : public ::testing::TestWithParam<GlideCase> {};

TEST_P(HorSliderVer01GlideShape, StepsTowardTheTargetAndEndsWithTheNotice) {
  const GlideCase& c = GetParam();
  // The start value comes from the bag because a restore does not clamp it. That allows a start
  // outside the range, such as 300 with Max 100 and Min 200.
  const auto bag = BagOf({{"Value", Variant::I4(c.start)}});
  Harness h(&bag);
  // The range has to be in place before Value is put, since the put clamps against the range of
  // that moment. The records are cleared after these setters so that only the glide is counted.
  h.slider.SetMax(c.max);
  h.slider.SetMin(c.min);
  h.slider.SetSpeed(c.speed);
  h.host.ClearRecords();

  h.slider.SetValue(c.value);
  for (std::size_t tick = 1; tick <= c.changes.size(); ++tick) {
    h.Ticks(1);
    ASSERT_EQ(h.ValueChanges().size(), tick) << "one ValueChange a tick";
    EXPECT_EQ(h.ValueChanges().back(), c.changes[tick - 1]) << "tick " << tick;
    EXPECT_EQ(h.slider.Value(), c.changes[tick - 1]);
    // Zero notices are expected until the last listed change, even when the shown value already
    // equals the target one tick earlier, as in HalfRangeSteps.
    EXPECT_EQ(h.host.notices.size(), tick == c.changes.size() ? 1u : 0u) << "tick " << tick;
  }
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  h.host.Advance(500);
  EXPECT_EQ(h.ValueChanges(), c.changes);
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_TRUE(h.host.errors.empty());
}

// The step is (Max - Min) * Speed / 100, and a rest smaller than the step is covered in one go.
// ShortRestTakesTheTarget steps by 30 through 30, 60 and 90, then takes the rest of 10. A rest
// equal to the step is an ordinary step, so HalfRangeSteps shows 100 twice: once on arrival and
// once at the end. Speed 0 gives no step and jumps.
INSTANTIATE_TEST_SUITE_P(
    Glides, HorSliderVer01GlideShape,
    ::testing::Values(GlideCase{"SpeedZeroJumps", 0, 100, 0, 0, 73, {73}},
                      GlideCase{"SpeedHundredMinToMax", 0, 100, 0, 100, 100, {100, 100}},
                      GlideCase{"HalfRangeSteps", 0, 100, 0, 50, 100, {50, 100, 100}},
                      GlideCase{"ShortRestTakesTheTarget", 0, 100, 0, 30, 100, {30, 60, 90, 100}},
                      GlideCase{"Downward", 10, 100, 0, 2, 4, {8, 6, 4, 4}},
                      // Step 2.5: 2.5 -> 2, 4.5 -> 4, 6.5 -> 6, 8.5 -> 8, then the rest 2 is short.
                      GlideCase{"StepsRoundTiesToEven", 0, 100, 0, 2.5, 10, {2, 4, 6, 8, 10}},
                      GlideCase{"ValueEqualToShown", 0, 100, 0, 2, 0, {0}},
                      GlideCase{"OffsetRange", 20, 120, 20, 10, 45, {30, 40, 45}},
                      GlideCase{"ClampedTarget", 96, 100, 0, 2, 500, {98, 100, 100}},
                      // An empty or a reversed range ends the glide at once at the target.
                      GlideCase{"EmptyRange", 5, 0, 0, 2, 7, {0}},
                      GlideCase{"ReversedRange", 0, 100, 200, 2, 50, {200}},
                      GlideCase{"ReversedRangeDownward", 300, 100, 200, 2, 50, {200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorSliderVer01Glide, ValueEqualToTheShownValueEndsOneTickLater) {
  Harness h;
  // The jump leaves the shown value at 40 with nothing recorded, which the checks for no events
  // and no redraws before the first tick depend on.
  h.JumpTo(40);
  h.slider.SetValue(40);
  h.host.Advance(kTickMs - 1);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_EQ(h.host.refreshes, 0);
  // Although there is no distance to cover, the end of the glide still goes through the timer,
  // with its redraw, its notice and its ValueChange. A put of the current value is therefore not a
  // silent no-op.
  h.host.Advance(1);
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{40});
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

TEST(HorSliderVer01Glide, ValueChangeHandlerThatAssignsChangesTheShownValue) {
  Harness h;
  int calls = 0;
  // The counter goes up only for ValueChange because of the order of the two conditions, so the
  // handler assigns once, on the first step, and leaves the later ones alone.
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id == kValueChange && ++calls == 1) {
      EXPECT_EQ(args[0].Get(), 2.0);
      EXPECT_EQ(h.slider.Value(), 2) << "the argument is the shown value";
      args[0].Set(40);
    }
  };
  h.slider.SetValue(50);
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 40);
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 42) << "the glide goes on from where the handler put it";
  // Four steps take the value from 42 to 50 and a fifth tick ends the glide. The other ticks find
  // the timer off and change nothing.
  h.Ticks(10);
  EXPECT_EQ(h.slider.Value(), 50);
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

TEST(HorSliderVer01Glide, GoesOnTowardATargetClampedToTheOldRange) {
  Harness h;
  h.slider.SetValue(80);
  // The smaller range also shortens the step to 50 * 2 / 100 = 1. Reaching 80 takes 80 steps and
  // one closing tick, which fits in the 100 ticks below.
  h.slider.SetMax(50);  // the target stays 80
  h.Ticks(100);
  EXPECT_EQ(h.slider.Value(), 80);
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

// The distance to the target is larger than 32 bits hold: the glide still steps.
TEST(HorSliderVer01Glide, RemainingDistanceBeyondThirtyTwoBitsStillSteps) {
  const auto bag = BagOf({{"Value", Variant::I4(kInt32Min)}, {"Max", Variant::I4(kInt32Max)}});
  Harness h(&bag);
  // The distance from the shown value to this target is 4294967295, about twice the largest signed
  // 32-bit number. A difference taken in 32 bits would overflow, and the size or direction of the
  // step would be wrong.
  h.slider.SetValue(kInt32Max);
  h.Ticks(1);
  EXPECT_TRUE(h.host.errors.empty());
  // step = 2147483647 * 2 / 100 = 42949672.94
  EXPECT_EQ(h.slider.Value(), -2104533975);
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{-2104533975});
  EXPECT_TRUE(h.slider.tmDelay().Enabled());
}

// ---------------------------------------------------------------------------------------
// A step below one half makes no progress: Max - Min = 20 with Speed 2 gives 0.4.

struct StallBreakCase {
  const char* name;
  // Applied once the slider has been stalled for 50 ticks. The fields below describe the state
  // right after it and what the following single tick does.
  std::function<void(Harness&)> act;
  bool ticking;                         // tmDelay still on after the act
  std::vector<std::int32_t> next_tick;  // ValueChange values of the next tick
  std::size_t notices;                  // notices of the next tick
};

class HorSliderVer01Stall : public ::testing::TestWithParam<StallBreakCase> {};

TEST_P(HorSliderVer01Stall, RaisesValueChangeEveryTickUntilSomethingBreaksIt) {
  const StallBreakCase& c = GetParam();
  Harness h;
  // With a step of 0.4 the value 0 + 0.4 rounds back to 0, and the rest of 10 is larger than the
  // step, so the glide neither moves nor ends. Each tick still redraws and raises ValueChange with
  // 0, and no notice goes out.
  h.slider.SetMax(20);
  h.slider.SetValue(10);
  h.host.ClearRecords();
  for (int tick = 1; tick <= 50; ++tick) {
    h.Ticks(1);
    ASSERT_EQ(h.ValueChanges().size(), static_cast<std::size_t>(tick));
    ASSERT_EQ(h.host.refreshes, tick);
  }
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>(50, 0));
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_TRUE(h.slider.tmDelay().Enabled());

  c.act(h);
  // Clearing after the act leaves only the records of the next tick. A release raises its own
  // event and redraws, and these must not be mixed in.
  h.host.ClearRecords();
  EXPECT_EQ(h.slider.tmDelay().Enabled(), c.ticking);
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), c.next_tick);
  EXPECT_EQ(h.host.notices.size(), c.notices);
}

// A stall ends in one of three ways. A left release turns the timer off. A target equal to the
// shown value leaves a rest of 0, which ends the glide with its notice. A larger step gets the
// value moving: Speed 10 gives 20 * 10 / 100 = 2, and a range of 100 gives 2 at the default speed.
// A new target of 15 changes none of this.
INSTANTIATE_TEST_SUITE_P(
    Breakers, HorSliderVer01Stall,
    ::testing::Values(
        StallBreakCase{"LeftRelease",
                       [](Harness& h) { h.host.MouseUp(kLeft, 0, 5000, kAnyYTwips); },
                       false,
                       {},
                       0},
        StallBreakCase{"RightReleaseDoesNot",
                       [](Harness& h) { h.host.MouseUp(kRight, 0, 5000, kAnyYTwips); },
                       true,
                       {0},
                       0},
        StallBreakCase{"ValueEqualToShown", [](Harness& h) { h.slider.SetValue(0); }, true, {0}, 1},
        StallBreakCase{
            "NewTargetAloneDoesNot", [](Harness& h) { h.slider.SetValue(15); }, true, {0}, 0},
        StallBreakCase{"LargerSpeed", [](Harness& h) { h.slider.SetSpeed(10); }, true, {2}, 0},
        StallBreakCase{"LargerRange", [](Harness& h) { h.slider.SetMax(100); }, true, {2}, 0},
        StallBreakCase{"LowerMin", [](Harness& h) { h.slider.SetMin(-80); }, true, {2}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Max - Min = 25 with Speed 2: a step of exactly one half. An odd shown value moves once
// to its even neighbour toward the target, then stops moving.
TEST(HorSliderVer01Stall, HalfStepMovesAnOddValueOnceToTheEvenNeighbour) {
  struct Case {
    std::int32_t start, value, settles;
  };
  // The step is 25 * 2 / 100 = 0.5, so from an integer the result is a tie and rounds to the even
  // neighbour. From 3 upward, 3.5 becomes 4 and then 4.5 becomes 4 again. From 3 downward, 2.5
  // becomes 2 and then 1.5 becomes 2 again. An even start such as 4 does not move at all.
  const Case cases[] = {{3, 20, 4}, {3, 0, 2}, {5, 20, 6}, {5, 0, 4}, {4, 20, 4}, {4, 0, 4}};
  for (const Case& c : cases) {
    const auto bag = BagOf({{"Value", Variant::I4(c.start)}, {"Max", Variant::I4(25)}});
    Harness h(&bag);
    h.slider.SetValue(c.value);
    h.Ticks(20);
    // The first tick already shows the settled value, so all 20 changes carry the same number.
    EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>(20, c.settles))
        << "from " << c.start << " toward " << c.value;
    EXPECT_TRUE(h.host.notices.empty());
    EXPECT_TRUE(h.slider.tmDelay().Enabled());
  }
}

// ---------------------------------------------------------------------------------------
// The press

struct PressCase {
  const char* name;
  std::int16_t button;
  bool enabled;
  // Whether the press must start a drag, and with it the timer and a new target.
  bool drags;
};

class HorSliderVer01Press : public ::testing::TestWithParam<PressCase> {};

TEST_P(HorSliderVer01Press, RaisesMouseDownAndDragsOnlyOnAnEnabledLeftPress) {
  const PressCase& c = GetParam();
  Harness h;
  h.slider.SetEnabled(ToVBool(c.enabled));
  // X 1380 maps to Max, so a press that drags is seen as a target of 100. The 3 and the 45 are
  // there to show that the other arguments reach the handler unchanged.
  h.host.MouseDown(c.button, 3, 1380, 45);

  ASSERT_EQ(h.host.events.size(), 1u);
  EXPECT_EQ(h.host.events[0].id, kMouseDown);
  EXPECT_EQ(h.host.events[0].args, (std::vector<double>{double(c.button), 3, 1380, 45}));
  EXPECT_EQ(h.slider.Dragging(), c.drags);
  EXPECT_EQ(h.slider.tmDelay().Enabled(), c.drags);
  EXPECT_EQ(h.slider.TargetValue(), c.drags ? 100 : 0);
  EXPECT_EQ(h.host.refreshes, 0) << "a press does not redraw";
  EXPECT_EQ(h.slider.Value(), 0);
  // One tick separates the two outcomes in the shown value as well: a drag glides by one step to
  // 2, and a press that was ignored leaves 0.
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), c.drags ? 2 : 0);
}

// The button must equal the left one. Left and right together contain it but do not start a drag.
// A disabled slider still raises MouseDown and then does nothing more.
INSTANTIATE_TEST_SUITE_P(Buttons, HorSliderVer01Press,
                         ::testing::Values(PressCase{"Left", kLeft, true, true},
                                           PressCase{"Right", kRight, true, false},
                                           PressCase{"Middle", kMiddle, true, false},
                                           PressCase{"LeftAndRight", kLeft | kRight, true, false},
                                           PressCase{"None", kNoButton, true, false},
                                           PressCase{"LeftDisabled", kLeft, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The pointer mapping: the thumb's centre follows X; t = round((X - 120) * (Max - Min) /
// (Width - 240) + Min), ties to even, then clamped.

class HorSliderVer01Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(HorSliderVer01Mapping, PressAndMoveTargetTheMappedValue) {
  ExpectPressAndMoveTargetTheMappedValue<Harness>(kAxis, GetParam());
}

// The fields are the width, Max, Min, X and the expected target. OffsetRange gives 630 * 100 /
// 1260 + 10 = 60. ReversedRangeMinWins maps X 1380 to 100, which is below Min and becomes 200.
// FarRight uses an X near the limit of float: multiplied by the range of 100 it no longer fits a
// float but does fit a double.
INSTANTIATE_TEST_SUITE_P(
    Pointer, HorSliderVer01Mapping,
    ::testing::Values(MapCase{"LeftEndIsMin", 1500, 100, 0, 120, 0},
                      MapCase{"RightEndIsMax", 1500, 100, 0, 1380, 100},
                      MapCase{"Middle", 1500, 100, 0, 750, 50},
                      MapCase{"LeftOfTheEndIsClamped", 1500, 100, 0, 0, 0},
                      MapCase{"RightOfTheEndIsClamped", 1500, 100, 0, 1500, 100},
                      MapCase{"FarLeft", 1500, 100, 0, -1e6f, 0},
                      MapCase{"FarRight", 1500, 100, 0, 3e38f, 100},
                      // 12.6 twips a unit: 133 twips past the left end is 10.56 -> 11.
                      MapCase{"RoundsToNearest", 1500, 100, 0, 253, 11},
                      // Max 630: half a unit a twip, so odd distances are ties.
                      MapCase{"TieToEvenDown", 1500, 630, 0, 125, 2},         // 2.5
                      MapCase{"TieToEvenUp", 1500, 630, 0, 127, 4},           // 3.5
                      MapCase{"TieInTheMiddleDown", 1500, 630, 0, 749, 314},  // 314.5
                      MapCase{"TieInTheMiddleUp", 1500, 630, 0, 751, 316},    // 315.5
                      MapCase{"OffsetRange", 1500, 110, 10, 750, 60},
                      MapCase{"NegativeRange", 1500, -100, -200, 1380, -100},
                      MapCase{"WideControl", 3000, 100, 0, 1500, 50},
                      MapCase{"WideControlRightEnd", 3000, 100, 0, 2880, 100},
                      MapCase{"EmptyRange", 1500, 7, 7, 900, 7},
                      MapCase{"ReversedRangeMinWins", 1500, 100, 200, 1380, 200},
                      // 200 there is above Max: it becomes Max, then Min again.
                      MapCase{"ReversedRangeMaxThenMin", 1500, 100, 200, 120, 200},
                      // A range near 2^31: a pointer far out maps beyond 32 bits and is clamped.
                      MapCase{"HugeRangeFarRight", 1500, kInt32Max, 0, 1e9f, kInt32Max},
                      MapCase{"HugeRangeFarLeft", 1500, kInt32Max, 0, -1e9f, 0},
                      MapCase{"HugeNegativeRangeFarRight", 1500, -1, kInt32Min, 1e9f, -1},
                      MapCase{"HugeNegativeRangeFarLeft", 1500, -1, kInt32Min, -1e9f, kInt32Min}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The drag

TEST(HorSliderVer01Drag, MovesRetargetWhileDraggingAndTheReleaseStopsWhereTheGlideIs) {
  Harness h;
  // The press only sets the target to 100. The thumb does not jump to the pointer but glides, so
  // three ticks bring the value to 6.
  h.host.MouseDown(kLeft, 0, 1380, kAnyYTwips);
  h.Ticks(3);
  EXPECT_EQ(h.slider.Value(), 6);

  h.host.MouseMove(kLeft, 0, 120, kAnyYTwips);  // back to Min
  EXPECT_EQ(h.slider.TargetValue(), 0);
  // The value turns round from 6 to 4 on the next tick. A move replaces the target of the running
  // glide and does not let the old one finish first.
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 4);

  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, 120, kAnyYTwips);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1) << "the release redraws";
  ASSERT_EQ(h.host.events.size(), 1u);
  EXPECT_EQ(h.host.events[0].id, kMouseUp);
  EXPECT_TRUE(h.host.notices.empty());

  // The move goes to the far end on purpose: if the drag were still on, the target would become
  // 100 and the timer would start again.
  h.host.MouseMove(kNoButton, 0, 1380, kAnyYTwips);
  EXPECT_EQ(h.slider.TargetValue(), 0) << "no retarget after the release";
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  h.Ticks(10);
  EXPECT_EQ(h.slider.Value(), 4);
}

TEST(HorSliderVer01Drag, HeldThumbEndsAGlideAfterEveryMove) {
  Harness h;
  h.host.MouseDown(kLeft, 0, 120, kAnyYTwips);  // the target is the shown value
  // The end of a glide turns off the timer but not the drag. While the button is held the slider
  // can be idle and dragging at once, and the next move must start the timer again.
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{0});
  EXPECT_EQ(h.host.notices.size(), 1u);
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_TRUE(h.slider.Dragging());

  // One twip further right maps to 100 / 1260 = 0.08, which rounds to 0. The timer starts even
  // though the target is the same, so each such move costs one more ValueChange and one more
  // notice.
  h.host.MouseMove(kLeft, 0, 121, kAnyYTwips);  // still targets 0
  EXPECT_TRUE(h.slider.tmDelay().Enabled());
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(h.host.notices.size(), 2u);
}

TEST(HorSliderVer01Drag, MoveRaisesMouseMoveFirstAndDoesNotRetargetWithoutADrag) {
  Harness h;
  // The left button is reported as held, but no MouseDown came before. The target follows the drag
  // state that the press set, not the button argument of the move.
  h.host.MouseMove(kLeft, 4, 1380, 30);
  ASSERT_EQ(h.host.events.size(), 1u);
  EXPECT_EQ(h.host.events[0].id, kMouseMove);
  EXPECT_EQ(h.host.events[0].args, (std::vector<double>{1, 4, 1380, 30}));
  EXPECT_EQ(h.slider.TargetValue(), 0);
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

TEST(HorSliderVer01Drag, DisablingDuringADragDoesNotEndIt) {
  Harness h;
  h.host.MouseDown(kLeft, 0, 120, kAnyYTwips);
  // Enabled decides whether a press starts a drag. It is not asked again for the retargeting or
  // for the release, so the drag goes on to 100, while the pointer does change to the arrow.
  h.slider.SetEnabled(VFalse);
  h.host.MouseMove(kLeft, 0, 1380, kAnyYTwips);
  EXPECT_TRUE(h.slider.Dragging());
  EXPECT_EQ(h.slider.TargetValue(), 100);
  EXPECT_EQ(h.host.MousePointer(), kArrowPointer);
  h.host.MouseUp(kLeft, 0, 1380, kAnyYTwips);
  EXPECT_FALSE(h.slider.Dragging()) << "a disabled slider still handles the left release";
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

// The pointer that a move shows is read after MouseMove, as its handler left Enabled.
TEST(HorSliderVer01Pointer, MoveShowsTheOwnCursorWhenEnabledAndTheArrowWhenNot) {
  struct Case {
    bool enabled;
    // An empty value means that the handler leaves Enabled alone. The two cases with a value set
    // it to the opposite of what it was before the move.
    std::optional<bool> handler_sets;
    std::int16_t pointer;
  };
  const Case cases[] = {{true, std::nullopt, kOwnCursor},
                        {false, std::nullopt, kArrowPointer},
                        {true, false, kArrowPointer},
                        {false, true, kOwnCursor}};
  for (const Case& c : cases) {
    Harness h;
    h.slider.SetEnabled(ToVBool(c.enabled));
    // The pointer is reset before the move, so the value read afterwards comes from the move and
    // not from an earlier change.
    h.host.SetMousePointer(0);
    h.host.on_event = [&](int id, std::span<const EventArg>) {
      if (id == kMouseMove && c.handler_sets) h.slider.SetEnabled(ToVBool(*c.handler_sets));
    };
    h.host.MouseMove(kNoButton, 0, 700, kAnyYTwips);
    EXPECT_EQ(h.host.MousePointer(), c.pointer)
        << "enabled " << c.enabled << ", handler sets " << c.handler_sets.value_or(c.enabled);
    EXPECT_EQ(h.host.EventsWithId(kMouseMove).size(), 1u);
  }
}

// ---------------------------------------------------------------------------------------
// The container's handlers change the mouse arguments that the control then acts on.

TEST(HorSliderVer01Handlers, MouseDownHandlerThatClearsButtonPreventsTheDrag) {
  Harness h;
  // The handler writes into the event's argument, and the control acts on the value it finds there
  // after the event. Clearing the button thus cancels the drag although the real press was on the
  // left button.
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kMouseDown) args[0].Set(kNoButton);
  };
  h.host.MouseDown(kLeft, 0, 1380, kAnyYTwips);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.slider.TargetValue(), 0);
}

TEST(HorSliderVer01Handlers, MouseDownHandlerThatSetsTheLeftButtonStartsTheDrag) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kMouseDown) args[0].Set(kLeft);
  };
  // The reverse case: a real right press that the handler turns into a left one is handled like
  // any left press, including the target of 100 from X 1380.
  h.host.MouseDown(kRight, 0, 1380, kAnyYTwips);
  EXPECT_TRUE(h.slider.Dragging());
  EXPECT_EQ(h.slider.TargetValue(), 100);
}

TEST(HorSliderVer01Handlers, MouseDownAndMoveHandlersThatChangeXMoveTheTarget) {
  ExpectMouseHandlersThatChangeThePlaceMoveTheTarget<Harness>(kAxis);
}

TEST(HorSliderVer01Handlers, MouseUpHandlerThatClearsButtonLeavesTheDragRunning) {
  Harness h;
  // The handler holds this by reference, so setting it to false later lets the second release
  // through without installing another handler.
  bool swallow = true;
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id == kMouseUp && swallow) args[0].Set(kNoButton);
  };
  h.host.MouseDown(kLeft, 0, 1380, kAnyYTwips);
  h.Ticks(2);
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, 1380, kAnyYTwips);
  EXPECT_TRUE(h.slider.Dragging());
  EXPECT_TRUE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 0) << "no release handling, no redraw";
  // Two ticks before the release gave 4, and this one gives 6: the glide was not interrupted. The
  // drag state and the timer both outlive a release whose button was cleared.
  h.Ticks(1);
  EXPECT_EQ(h.slider.Value(), 6);

  // Moves with no button held still retarget.
  h.host.MouseMove(kNoButton, 0, 120, kAnyYTwips);
  EXPECT_EQ(h.slider.TargetValue(), 0);
  h.host.MouseMove(kNoButton, 0, 750, kAnyYTwips);
  EXPECT_EQ(h.slider.TargetValue(), 50);

  swallow = false;
  h.host.MouseUp(kLeft, 0, 750, kAnyYTwips);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  // X 120 would map to 0, so a target still at 50 shows that the second release really ended the
  // drag.
  h.host.MouseMove(kNoButton, 0, 120, kAnyYTwips);
  EXPECT_EQ(h.slider.TargetValue(), 50);
}

// ---------------------------------------------------------------------------------------
// The release

TEST(HorSliderVer01Release, LeftReleaseStopsAGlideStartedByValueWithoutEvents) {
  struct Case {
    const char* name;
    bool enabled;
    std::int16_t button;
    bool stops;
  };
  const Case cases[] = {{"Left", true, kLeft, true},
                        {"LeftDisabled", false, kLeft, true},
                        {"Right", true, kRight, false},
                        {"LeftAndRight", true, kLeft | kRight, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.slider.SetEnabled(ToVBool(c.enabled));
    // The glide is started by the property and not by a press, so nothing is being dragged when
    // the button comes up. The release handling has to stop the timer without depending on a drag.
    h.slider.SetValue(50);
    h.Ticks(5);
    ASSERT_EQ(h.slider.Value(), 10);
    h.host.ClearRecords();

    h.host.MouseUp(c.button, 0, 700, kAnyYTwips);
    ASSERT_EQ(h.host.events.size(), 1u);
    EXPECT_EQ(h.host.events[0].id, kMouseUp);
    EXPECT_EQ(h.host.refreshes, c.stops ? 1 : 0);
    // Left and right together do not count as a left release, just as they do not count as a left
    // press, so in that case the glide runs on.
    EXPECT_EQ(h.slider.tmDelay().Enabled(), !c.stops);
    EXPECT_TRUE(h.host.notices.empty());
    if (!c.stops) continue;

    // After the stop the shown value (10) and the target (50) differ for good. No notice is sent,
    // because the notice belongs to a glide that reaches its target.
    h.host.Advance(500);
    EXPECT_TRUE(h.ValueChanges().empty());
    EXPECT_TRUE(h.host.notices.empty());
    EXPECT_EQ(h.slider.Value(), 10);
    EXPECT_EQ(h.slider.TargetValue(), 50) << "the target stays";

    h.slider.SetValue(50);  // starts again from where it stopped
    // The new glide starts from the shown value, so its first step gives 10 + 2 = 12.
    h.Ticks(1);
    EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{12});
  }
}

// ---------------------------------------------------------------------------------------
// The property bag

TEST(HorSliderVer01Save, NewControlWritesNoKey) { ExpectNewControlWritesNoKey<Harness>(); }

TEST(HorSliderVer01Save, WritesEveryChangedValueInItsOrderAndType) {
  // The list gives the keys in the order in which they must be written. The first lambda sets the
  // two properties that the shared helper does not change by itself, and the second checks them on
  // the restored control.
  ExpectSavesEveryChangedValueAndRestoresIt<Harness>(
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
      [](Harness& h) {
        h.slider.SetDowned(VFalse);
        h.slider.SetSliderSize(sssBig);
      },
      [](Harness& r) {
        EXPECT_EQ(r.slider.Downed(), VFalse);
        EXPECT_EQ(r.slider.SliderSize(), sssBig);
        EXPECT_EQ(r.host.Height(), kBigHeightTwips) << "the container's Resize after the restore";
      });
}

TEST(HorSliderVer01Save, WritesOnlyTheKeysThatDifferFromTheirDefaults) {
  // An empty list means that the bag must stay empty. A key is judged by its current value and not
  // by whether its setter ran: a put of Speed 2 or of the button face colour equals the default
  // and is not written.
  const SavedKeysCase<Harness> cases[] = {
      {"SpeedTwoAsFloat", [](Harness& h) { h.slider.SetSpeed(2.0); }, {}},
      {"SameBackColor", [](Harness& h) { h.slider.SetBackColor(kButtonFace); }, {}},
      {"BorderNone", [](Harness& h) { h.slider.SetBorder(abbNone); }, {"Border"}},
      {"SpeedZero", [](Harness& h) { h.slider.SetSpeed(0); }, {"Speed"}},
      {"SizeFive", [](Harness& h) { h.slider.SetSliderSize(5); }, {"SSS"}},
      {"MinAndValue",
       [](Harness& h) {
         // Min is lowered first, because a put of -3 under the default Min of 0 would be clamped.
         // The expected list still has Value ahead of Min, as it follows the writing order and not
         // the order of the puts.
         h.slider.SetMin(-5);
         h.JumpTo(-3);
       },
       {"Value", "Min"}},
      // A target is not stored: only the shown value counts.
      {"TargetOnly", [](Harness& h) { h.slider.SetValue(80); }, {}},
  };
  for (const SavedKeysCase<Harness>& c : cases) ExpectSavesTheKeys(c);
}

TEST(HorSliderVer01Save, SavedInMidGlideKeepsTheShownValue) {
  Harness h;
  h.slider.SetValue(50);
  h.Ticks(3);
  // The value was 6 after three steps of 2, and that is the only difference from a new control.
  // The target of 50 is lost in the save, so the restored control must stay at 6 with its timer
  // off.
  const MemoryPropertyBag bag = h.host.Save();
  ASSERT_EQ(bag.Entries().size(), 1u) << bag.ToText();
  EXPECT_EQ(bag.Entries()[0].first, "Value");
  EXPECT_EQ(bag.Entries()[0].second.value, 6);

  Harness r(&bag);
  EXPECT_EQ(r.slider.Value(), 6);
  EXPECT_FALSE(r.slider.tmDelay().Enabled());
  r.host.Advance(500);
  EXPECT_EQ(r.slider.Value(), 6);
}

TEST(HorSliderVer01Restore, TakesValuesAsFoundWithoutClampingResizingOrGliding) {
  Harness h;
  // The release comes before any tick, so the shown value is still 0 while the target is 30. That
  // makes a later change of the target by the restore visible.
  h.slider.SetValue(30);  // a target, then the glide stopped by a release
  h.host.MouseUp(kLeft, 0, 0, 0);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  h.host.ClearRecords();

  // Several values are ones that the setters would not let through: the Value put would clamp 500,
  // and SetSpeed would cut 150 down to 100. SSS 7 put through SetSliderSize would raise the height
  // to 240.
  const auto bag = BagOf({{"Value", Variant::I4(500)},
                          {"Max", Variant::I4(100)},
                          {"Min", Variant::I4(200)},
                          {"Speed", Variant::R8(150)},
                          {"BorderColor", Variant::I4(static_cast<std::int32_t>(kButtonShadow))},
                          {"Border", Variant::I4(9)},
                          {"Enabled", Variant::Bool(VFalse)},
                          {"Downed", Variant::Bool(VFalse)},
                          {"BkColor", Variant::I4(0x00336699)},
                          {"SSS", Variant::I4(7)}});
  // The bag is read into a live control and not at creation, so the records show exactly what the
  // restore itself causes: one redraw, no event and no notice.
  h.host.Guard([&] { h.slider.ReadProperties(bag); });

  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.slider.Value(), 500);
  EXPECT_EQ(h.slider.Max(), 100);
  EXPECT_EQ(h.slider.Min(), 200);
  EXPECT_EQ(h.slider.Speed(), 150.0);
  EXPECT_EQ(h.slider.BorderColor(), kButtonShadow);
  EXPECT_EQ(h.slider.Border(), 9);
  EXPECT_EQ(h.slider.Enabled(), VFalse);
  EXPECT_EQ(h.slider.Downed(), VFalse);
  EXPECT_EQ(h.slider.BackColor(), 0x00336699u);
  EXPECT_EQ(h.slider.SliderSize(), 7);

  EXPECT_EQ(h.host.Height(), kSmallHeightTwips) << "no Resize handling";
  EXPECT_EQ(h.slider.TargetValue(), 30) << "the target is not touched";
  EXPECT_FALSE(h.slider.tmDelay().Enabled()) << "no glide starts";
  EXPECT_EQ(h.host.refreshes, 1) << "one redraw";
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
}

TEST(HorSliderVer01Restore, EmptyBagGivesTheDefaults) {
  const MemoryPropertyBag bag;
  Harness h(&bag);
  EXPECT_EQ(h.slider.Value(), 0);
  EXPECT_EQ(h.slider.Max(), 100);
  EXPECT_EQ(h.slider.Min(), 0);
  EXPECT_EQ(h.slider.Speed(), 2.0);
  EXPECT_EQ(h.slider.BorderColor(), 0u);
  EXPECT_EQ(h.slider.Border(), abbLowered);
  // Only a nonzero value is required here, since any nonzero number counts as true.
  EXPECT_NE(h.slider.Enabled(), 0);
  EXPECT_NE(h.slider.Downed(), 0);
  EXPECT_EQ(h.slider.BackColor(), kButtonFace);
  EXPECT_EQ(h.slider.SliderSize(), sssSmall);
  // The defaults used for missing keys must match those that the save compares with. If the two
  // differed for some property, a save right after this restore would write its key.
  EXPECT_TRUE(h.host.Save().Empty());
}

TEST(HorSliderVer01Restore, FloatingValueRoundsHalfToEven) {
  struct Case {
    double stored;
    std::int32_t value;
  };
  // A floating number stored for an integer property is rounded, not cut off, and ties go to the
  // even side: 2.5 gives 2 but 3.5 gives 4. The two values next to 2.5 show that only an exact tie
  // is treated this way.
  const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const Case& c : cases) {
    const auto bag = BagOf({{"Value", Variant::R8(c.stored)}});
    Harness h(&bag);
    EXPECT_EQ(h.slider.Value(), c.value) << c.stored;
  }
}

TEST(HorSliderVer01Restore, ValueBeyondMaxGlidesBackWhenValueIsPut) {
  const auto bag = BagOf({{"Value", Variant::I4(500)}, {"Max", Variant::I4(100)}});
  Harness h(&bag);
  EXPECT_EQ(h.slider.Value(), 500);
  EXPECT_TRUE(h.creation_errors.empty());

  // The put clamps the target and leaves the shown value where the restore put it. The slider
  // therefore glides down from 500 in steps of 2, starting outside its range, and does not snap to
  // Max.
  h.slider.SetValue(500);  // clamped to 100
  EXPECT_EQ(h.slider.TargetValue(), 100);
  h.Ticks(3);
  EXPECT_EQ(h.ValueChanges(), (std::vector<std::int32_t>{498, 496, 494}));
  h.Ticks(198);  // 200 steps of 2 reach 100, the 201st tick ends the glide
  EXPECT_EQ(h.slider.Value(), 100);
  EXPECT_EQ(h.ValueChanges().size(), 201u);
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

}  // namespace
}  // namespace qbx
