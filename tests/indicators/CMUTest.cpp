// CMU behaviour: the new control that Initialize already sets up, the interface by DISPID,
// the Resize that keeps it square, the setters and their replacements, the glide under its
// 1 ms timer with its notice before the redraw, and the property bag with its own defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "indicators/CMU.h"
#include "tests/indicators/IndicatorHarness.h"

namespace qbx {
namespace {

using namespace indicator_test;
using test_support::operator<<;  // the cases print as their names
using Harness = IndicatorHarness<CMU>;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Every property of a control as its gets return it.
struct Fields {
  std::int32_t value, max, min;
  std::int16_t percent;
  OLE_COLOR color, back_color;
  double speed;
  bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const CMU& c) {
  return {c.Value(), c.Max(),       c.Min(),  c.ColorTransformPercent(),
          c.Color(), c.BackColor(), c.Speed()};
}

constexpr Fields kNewFields{.value = 100,
                            .max = 100,
                            .min = 0,
                            .percent = 20,
                            .color = 0xFF,
                            .back_color = 0,
                            .speed = 4.0};
// What an empty bag restores: the keys' own defaults for the core and the speed.
constexpr Fields kEmptyBagFields{.value = 100,
                                 .max = 100,
                                 .min = 0,
                                 .percent = 25,
                                 .color = 0xFF,
                                 .back_color = 0,
                                 .speed = 2.0};

// ---------------------------------------------------------------------------------------
// The new control

TEST(CMUNew, InitializeSetsTheNewControlsValuesAndDrawsNothing) {
  HeadlessHost host;
  CMU lamp(host);
  host.Attach(&lamp);
  const std::uint64_t version = host.surface().Version();
  lamp.Initialize();
  EXPECT_EQ(FieldsOf(lamp), kNewFields);
  EXPECT_EQ(lamp.PixelWidth(), 170);
  EXPECT_EQ(lamp.PixelHeight(), 170);
  EXPECT_EQ(lamp.TargetValue(), 0);
  EXPECT_EQ(host.Width(), 1020);
  EXPECT_EQ(host.Height(), 1020);
  EXPECT_EQ(host.surface().Version(), version) << "nothing is drawn yet";
  host.Attach(nullptr);
}

TEST(CMUNew, AtItsDesignSizeItIs68PixelsSquareWith28Discs) {
  Harness h;
  EXPECT_EQ(FieldsOf(h.control), kNewFields);
  EXPECT_EQ(h.control.PixelWidth(), 68);
  EXPECT_EQ(h.control.PixelHeight(), 68);
  EXPECT_EQ(h.host.Width(), 1020);
  EXPECT_EQ(h.host.Height(), 1020);
  const CMU::Discs d = h.control.Measure();
  EXPECT_EQ(d.rim, 33);
  EXPECT_EQ(d.core, 6);
  EXPECT_EQ(d.rim - d.core + 1, 28);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.control.tmDelay().Interval(), 1);  // milliseconds
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  EXPECT_TRUE(h.host.OwnCursor().empty()) << "no cursor of its own";
  EXPECT_TRUE(h.creation_errors.empty());
  const std::uint64_t version = h.host.surface().Version();
  h.host.Advance(1000);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_EQ(h.host.surface().Version(), version) << "no glide runs on a new control";
  EXPECT_EQ(h.host.refreshes, 0) << "the lamp never calls Refresh";
}

TEST(CMUNew, AccessorsReachEachPropertyByItsDispid) {
  const AccessorRow want[] = {
      {0x68030000, 0x8000000F, 0x8000000F},  // BackColor: system colours too
      {0x68030001, 0x1000000, 0xFF},         // Color keeps its colour
      {0x68030002, 150, 99},                 // Min above Max
      {0x68030003, -5, 100},                 // Max below Min
      {0x68030004, 150, 100},                // Value: the shown value is unchanged
      {0x68030005, 250, 100},                // Speed
      {0x68030006, 150, 100},                // ColorTransformPercent
  };
  Harness h;
  ExpectAccessorRows(CMU::Accessors(), h.control, want);
  EXPECT_EQ(h.control.TargetValue(), 100) << "150 clamped to Max";
  EXPECT_TRUE(h.host.events.empty());
}

// ---------------------------------------------------------------------------------------
// Resize keeps the lamp square: the longer side is cut to the shorter one.

TEST(CMUSize, TheLongerSideIsCutToTheShorter) {
  struct Case {
    const char* name;
    float width, height;  // asked for, twips
    float want;           // both sides, twips
    std::int32_t pixels;  // PixelWidth and PixelHeight
  };
  const Case cases[] = {
      {"Wide", 1500, 900, 900, 60},     {"Tall", 1000, 1500, 1005, 67},  // 66.7 pixels wide: 67
      {"Square", 1020, 1020, 1020, 68}, {"Odd", 1035, 2000, 1035, 69},  {"Nothing", 0, 500, 0, 0},
  };
  for (const Case& c : cases) {
    Harness h;
    h.host.SetExtent(c.width, c.height);
    EXPECT_EQ(h.host.Width(), c.want) << c.name;
    EXPECT_EQ(h.host.Height(), c.want) << c.name;
    EXPECT_EQ(h.control.PixelWidth(), c.pixels) << c.name;
    EXPECT_EQ(h.control.PixelHeight(), c.pixels) << c.name;
    EXPECT_EQ(h.host.surface().Width(), c.pixels) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

// A restored control draws with PixelHeight 170 from Initialize until the host's Resize
// brings the real size; the drawing never sizes the control.
TEST(CMUSize, RestoreDrawsAtTheSizeFromInitializeAndKeepsTheHostsSize) {
  HeadlessHost host;
  CMU lamp(host);
  host.Attach(&lamp);
  lamp.Initialize();
  const MemoryPropertyBag empty;
  lamp.ReadProperties(empty);
  EXPECT_EQ(lamp.PixelHeight(), 170);
  EXPECT_EQ(host.Width(), 1020);
  EXPECT_EQ(host.Height(), 1020);
  EXPECT_TRUE(host.errors.empty());
  host.Attach(nullptr);
}

// ---------------------------------------------------------------------------------------
// Setters: which redraw (the lamp does not call Refresh; a redraw clears the surface);
// none raises an event or sends a notice.

struct SetterCase {
  const char* name;
  std::function<void(CMU&)> put;
  bool redraws;
};

class CMUSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CMUSetter, RedrawsOnlyWhereItSaysAndSendsNothing) {
  const SetterCase& c = GetParam();
  Harness h;
  const std::uint64_t version = h.host.surface().Version();
  c.put(h.control);
  EXPECT_EQ(h.host.surface().Version() != version, c.redraws);
  EXPECT_EQ(h.host.refreshes, 0);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Puts, CMUSetter,
    ::testing::Values(SetterCase{"BackColor", [](CMU& c) { c.SetBackColor(0xFF0000); }, true},
                      SetterCase{"Color", [](CMU& c) { c.SetColor(0x00FF00); }, true},
                      SetterCase{"ColorRefused", [](CMU& c) { c.SetColor(0x8000000F); }, true},
                      SetterCase{"Min", [](CMU& c) { c.SetMin(50); }, true},
                      SetterCase{"Max", [](CMU& c) { c.SetMax(50); }, true},
                      SetterCase{"ColorTransformPercent",
                                 [](CMU& c) { c.SetColorTransformPercent(40); }, true},
                      SetterCase{"Value", [](CMU& c) { c.SetValue(50); }, false},
                      SetterCase{"Speed", [](CMU& c) { c.SetSpeed(50); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CMUSetters, ReplaceWhatTheyDoNotTake) {
  using C = CMU;
  const PutCase cases[] = {
      {"PercentAbove", C::DispidColorTransformPercent, 150, 100},
      {"PercentBelow", C::DispidColorTransformPercent, -5, 0},
      {"PercentZero", C::DispidColorTransformPercent, 0, 0},
      {"PercentInside", C::DispidColorTransformPercent, 55, 55},
      {"PercentTop16Bit", C::DispidColorTransformPercent, 32767, 100},
      {"ColorBeyondRgb", C::DispidColor, 0x1000000, 0xFF},
      {"ColorSystem", C::DispidColor, 0x8000000F, 0xFF},
      {"ColorWhite", C::DispidColor, 0xFFFFFF, 0xFFFFFF},
      {"ColorBlack", C::DispidColor, 0, 0},
      {"BackColorSystem", C::DispidBackColor, 0x8000000F, 0x8000000F},
      {"BackColorBeyondRgb", C::DispidBackColor, 0x1000000, 0x1000000},
      {"SpeedAbove", C::DispidSpeed, 250, 100},
      {"SpeedBelow", C::DispidSpeed, -1, 0},
      {"SpeedInside", C::DispidSpeed, 37.5, 37.5},
      {"MaxToMin", C::DispidMax, 0, 0},
      {"MinToMax", C::DispidMin, 100, 100},
  };
  ExpectPutsStore<CMU>(cases);
}

// The bounds are the level indicators': a crossing put steps past the other bound, and
// the shown value is pulled into the range while the target is left alone.
TEST(CMUBounds, PutsStepPastTheOtherBoundAndPullTheShownValueIn) {
  struct Case {
    const char* name;
    std::int32_t max, min, shown;
    std::function<void(CMU&)> put;
    std::int32_t want_max, want_min, want_shown;
  };
  const Case cases[] = {
      {"MaxBelowMin", 100, 0, 50, [](CMU& c) { c.SetMax(-5); }, 1, 0, 1},
      {"MinAboveMax", 100, 0, 50, [](CMU& c) { c.SetMin(150); }, 100, 99, 99},
      {"MaxBelowShown", 100, 0, 50, [](CMU& c) { c.SetMax(40); }, 40, 0, 40},
      // Where Min + 1 (or Max - 1) does not fit in 32 bits, the put takes the other bound.
      {"MaxBelowTopMin", kInt32Max, kInt32Max, kInt32Max, [](CMU& c) { c.SetMax(5); }, kInt32Max,
       kInt32Max, kInt32Max},
      {"MinAboveBottomMax", kInt32Min, kInt32Min, kInt32Min, [](CMU& c) { c.SetMin(5); }, kInt32Min,
       kInt32Min, kInt32Min},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varMax", Variant::I4(c.max)},
                                         {"varMin", Variant::I4(c.min)},
                                         {"varVal", Variant::I4(c.shown)}});
    Harness h(&bag);
    h.control.SetValue(c.shown);
    const std::int32_t target = h.control.TargetValue();
    c.put(h.control);
    EXPECT_EQ(h.control.Max(), c.want_max) << c.name;
    EXPECT_EQ(h.control.Min(), c.want_min) << c.name;
    EXPECT_EQ(h.control.Value(), c.want_shown) << c.name;
    EXPECT_EQ(h.control.TargetValue(), target) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

TEST(CMUValue, PutClampsTheTargetToMaxThenMinAndStartsTheTimer) {
  struct Case {
    std::int32_t value, target;
  };
  const Case cases[] = {{150, 100}, {-3, 0}, {37, 37}};
  for (const Case& c : cases) {
    Harness h;
    const std::uint64_t version = h.host.surface().Version();
    h.control.SetValue(c.value);
    EXPECT_EQ(h.control.TargetValue(), c.target) << c.value;
    EXPECT_EQ(h.control.Value(), 100);
    EXPECT_TRUE(h.control.tmDelay().Enabled());
    EXPECT_EQ(h.host.surface().Version(), version) << "no redraw";
  }
}

// ---------------------------------------------------------------------------------------
// The glide: no event; each step redraws; the end stops the timer, sends the notice and
// then redraws.

TEST(CMUGlide, SpeedFourFrom100To10InStepsOfFourThenTheEnd) {
  Harness h;
  h.control.SetValue(10);
  std::vector<std::int32_t> shown;
  std::vector<std::uint64_t> before;  // the surface's version before each tick
  while (h.control.tmDelay().Enabled() && shown.size() < 100) {
    before.push_back(h.host.surface().Version());
    h.Ticks(1);
    shown.push_back(h.control.Value());
    EXPECT_NE(h.host.surface().Version(), before.back()) << "every tick redraws";
  }
  std::vector<std::int32_t> want;
  for (std::int32_t v = 96; v >= 12; v -= 4) want.push_back(v);
  want.push_back(10);  // the step of 4 exceeds the distance of 2
  EXPECT_EQ(shown, want);
  ASSERT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_EQ(h.host.versions_at_notice, std::vector<std::uint64_t>{before.back()})
      << "the notice comes before the redraw of the last tick";
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_EQ(h.host.Now(), static_cast<std::int64_t>(want.size())) << "one tick a millisecond";
}

TEST(CMUGlide, AStepBelowOneHalfStallsUntilTheValueIsTheShownOne) {
  Harness h;
  h.control.SetMax(10);  // step 0.4
  h.JumpTo(0);
  h.control.SetValue(5);
  h.Ticks(40);
  EXPECT_EQ(h.control.Value(), 0);
  EXPECT_TRUE(h.control.tmDelay().Enabled());
  EXPECT_TRUE(h.host.notices.empty());
  h.control.SetValue(0);
  h.Ticks(1);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
}

// An empty range makes the step 0: the next tick takes the target and ends the glide.
TEST(CMUGlide, AnEmptyRangeTakesTheTargetAtOnce) {
  Harness h;
  h.control.SetMin(100);
  h.control.SetValue(100);
  h.Ticks(1);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_TRUE(h.host.errors.empty());
}

// A range and a distance beyond 32 bits: the glide steps on in wider arithmetic, without
// an error, and ends at the target.
TEST(CMUGlide, ARangeBeyond32BitsGlidesToItsTarget) {
  const MemoryPropertyBag bag = BagOf({{"varMax", Variant::I4(kInt32Max)},
                                       {"varMin", Variant::I4(kInt32Min)},
                                       {"varVal", Variant::I4(kInt32Min)},
                                       {"varSpeed", Variant::R8(10)}});
  Harness h(&bag);
  h.control.SetValue(kInt32Max);
  h.Ticks(20);
  EXPECT_EQ(h.control.Value(), kInt32Max);
  EXPECT_FALSE(h.control.tmDelay().Enabled());
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_TRUE(h.host.errors.empty());
}

// ---------------------------------------------------------------------------------------
// The property bag: the keys' defaults differ from a new control's for the core and the
// speed.

TEST(CMUBag, ANewControlSavesTheCoreAndTheSpeedOnly) {
  Harness h;
  EXPECT_TRUE(
      BagHolds(h.host.Save(), {{"varPickW", VarType::I4, 20}, {"varSpeed", VarType::R8, 4}}));
}

TEST(CMUBag, ABagWithoutTheTwoKeysRestoresTheKeysDefaults) {
  const MemoryPropertyBag empty;
  Harness restored(&empty);
  EXPECT_EQ(FieldsOf(restored.control), kEmptyBagFields);
  EXPECT_FALSE(restored.control.tmDelay().Enabled()) << "a restore starts no glide";
  EXPECT_TRUE(restored.host.Save().Empty());
  EXPECT_TRUE(restored.creation_errors.empty());
  const MemoryPropertyBag others = BagOf({{"varVal", Variant::I4(40)}});
  Harness partly(&others);
  EXPECT_EQ(partly.control.ColorTransformPercent(), 25);
  EXPECT_EQ(partly.control.Speed(), 2);
  EXPECT_EQ(partly.control.Value(), 40);
}

TEST(CMUBag, SaveWritesEveryKeyInItsOrderWithItsType) {
  Harness h;
  CMU& c = h.control;
  c.SetSpeed(0);
  c.SetMax(300);
  c.SetMin(-20);
  c.SetValue(250);
  h.Ticks(1);
  c.SetSpeed(7.5);
  c.SetColorTransformPercent(60);
  c.SetColor(0x102030);
  c.SetBackColor(0x8000000F);
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"varVal", VarType::I4, 250},
                                       {"varBkColor", VarType::I4, -2147483633.0},
                                       {"varPickColor", VarType::I4, 0x102030},
                                       {"varMax", VarType::I4, 300},
                                       {"varMin", VarType::I4, -20},
                                       {"varPickW", VarType::I4, 60},
                                       {"varSpeed", VarType::R8, 7.5}}));
  const MemoryPropertyBag saved = h.host.Save();
  Harness restored(&saved);
  EXPECT_EQ(FieldsOf(restored.control), FieldsOf(c));
}

// The keys are read as found, without the puts' checks; a core beyond the 16 bits of the
// interface reads back held to them rather than failing.
TEST(CMUBag, RestoreTakesValuesAsFound) {
  struct Case {
    const char* name;
    std::int32_t percent;  // in the bag
    std::int16_t get;
  };
  const Case cases[] = {
      {"Above100", 300, 300},
      {"Negative", -50, -50},
      {"Beyond16Bits", 40000, 32767},
      {"Below16Bits", kInt32Min, -32768},
  };
  for (const Case& c : cases) {
    const MemoryPropertyBag bag = BagOf({{"varVal", Variant::I4(500)},
                                         {"varPickColor", Variant::I4(-2147483633)},
                                         {"varMax", Variant::I4(10)},
                                         {"varMin", Variant::I4(40)},
                                         {"varSpeed", Variant::R8(250)},
                                         {"varPickW", Variant::I4(c.percent)}});
    Harness h(&bag);
    EXPECT_EQ(h.control.Value(), 500) << c.name;
    EXPECT_EQ(h.control.Color(), 0x8000000Fu) << c.name;
    EXPECT_EQ(h.control.Max(), 10) << c.name;
    EXPECT_EQ(h.control.Min(), 40) << c.name;
    EXPECT_EQ(h.control.Speed(), 250) << c.name;
    EXPECT_EQ(h.control.ColorTransformPercent(), c.get) << c.name;
    EXPECT_TRUE(h.creation_errors.empty()) << c.name;
    EXPECT_TRUE(BagHolds(h.host.Save(), {{"varVal", VarType::I4, 500},
                                         {"varPickColor", VarType::I4, -2147483633.0},
                                         {"varMax", VarType::I4, 10},
                                         {"varMin", VarType::I4, 40},
                                         {"varPickW", VarType::I4, static_cast<double>(c.percent)},
                                         {"varSpeed", VarType::R8, 250}}))
        << c.name << ": the whole field is saved again";
  }
}

}  // namespace
}  // namespace qbx
